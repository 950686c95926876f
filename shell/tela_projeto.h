// The "PROJETO" tab of the main screen: the open project's data, editable in place, and its
// elements as a tree by group with their outcome and main values; the buttons, the context menu
// and the keys that act on them. The page only shows and asks: what it asks goes out as signals
// and ProjetoNaJanela carries it out through the project store.
#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "projects/projeto.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace trelix::shell {

class TelaDoProjeto : public QWidget {
  Q_OBJECT
 public:
  explicit TelaDoProjeto(QWidget* pai = nullptr);

  // No project open: the page offers to create or open one, and the recent ones.
  void SemProjeto(const QStringList& recentes);
  // The project's data and elements (in the store's order), replacing what is shown.
  void MostraProjeto(const QString& arquivo, const projetos::DadosDoProjeto& dados,
                     const std::vector<projetos::Elemento>& elementos, bool somenteLeitura);
  // One element's row after its result was stored (by "Calcular tudo", as each one finishes).
  void AtualizaResultado(std::int64_t id, const projetos::ResultadoDoElemento& resultado);

  // The data fields as edited.
  projetos::DadosDoProjeto Dados() const;
  // The element of the selected row; nothing for a group row or no selection.
  std::optional<std::int64_t> Selecionado() const;
  // The group of the selected row (an element's or the group row itself); "" for none.
  std::string GrupoSelecionado() const;
  void Seleciona(std::int64_t id);
  QTreeWidget* Arvore() const { return arvore_; }
  // The element rows the filter leaves visible.
  int ElementosVisiveis() const;

 signals:
  void novoProjeto();
  void abrirProjeto();
  void abrirRecente(const QString& arquivo);
  void dadosAlterados();
  void novoElemento();
  void abrir(std::int64_t id);
  void duplicar(std::int64_t id);
  void renomear(std::int64_t id);
  void mover(std::int64_t id);
  void excluir(std::int64_t id);
  void calcularTudo();
  void relatorio();
  void importar();

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  QWidget* CriaPaginaVazia();
  QWidget* CriaPaginaDoProjeto();
  QPushButton* Botao(const char* nome, const QString& texto, QWidget* pai);
  void Filtra();
  void AtualizaAcoes();
  void PreencheLinha(QTreeWidgetItem* item, const projetos::Elemento& e);
  void MostraMenu(const QPoint& ponto);
  // Runs `sinal` with the selected element, if any.
  template <typename Sinal>
  void ComSelecionado(Sinal sinal);

  QStackedWidget* paginas_ = nullptr;
  QWidget* recentes_ = nullptr;
  QLabel* arquivo_ = nullptr;
  QLineEdit* obra_ = nullptr;
  QLineEdit* cliente_ = nullptr;
  QLineEdit* endereco_ = nullptr;
  QLineEdit* engenheiro_ = nullptr;
  QLineEdit* registro_ = nullptr;
  QPlainTextEdit* notas_ = nullptr;
  QString notasLidas_;
  QLineEdit* filtro_ = nullptr;
  QTreeWidget* arvore_ = nullptr;
  std::vector<QPushButton*> doElemento_;  // need a selected element
  std::vector<QPushButton*> deEscrita_;   // change the project
  bool somenteLeitura_ = false;
  bool unidadesSI_ = false;
};

}  // namespace trelix::shell
