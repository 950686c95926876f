// The screen of one module: a tab per input panel (each with its "CALCULAR"), the results tab
// with the report, and one tab per kind of typed result a run hands back (drawings, tables,
// solutions). Everything it shows comes from the module's definition and the run's result.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "core/execucao.h"
#include "core/relatorio.h"
#include "core/resultado.h"
#include "shell/abas.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTextBrowser;
class QToolButton;
class QVBoxLayout;

namespace trelix::shell {

class FormularioDaJanela;
class PainelQt;

class TelaDoModulo : public Abas {
  Q_OBJECT
 public:
  TelaDoModulo(const DefinicaoDoModulo& definicao, FormularioDaJanela& form);

  int Numero() const { return definicao_.numero; }
  const DefinicaoDoModulo& Definicao() const { return definicao_; }
  const std::vector<PainelQt*>& Paineis() const { return paineis_; }
  // The panel of the tab on screen (the first one while a result tab is on screen).
  PainelQt* PainelNaTela() const;
  int IndiceDosResultados() const { return static_cast<int>(paineis_.size()); }
  // The tab a delivered run opens: the report, or for a module that shows its own results first,
  // its first result tab that has something; -1 when there is nothing to open (the results stay
  // in the panel, as pre-sizing shows them).
  int IndiceDaEntrega() const;
  QToolButton* Voltar() const { return voltar_; }

  // The report of a run (or of a stored memory).
  void MostraRelatorio(const RelatorioGerado& relatorio);
  // Back to "Nenhum resultado a exibir": the report shown belongs to inputs the user has left.
  void LimpaRelatorio();
  // The typed results of a run: each kind gets its tab, shown only when the run has it.
  void MostraResultado(const ResultadoDoModulo& resultado);
  // Fields a run rewrote go back to the panel that holds them.
  void AplicaCamposReescritos(const std::vector<CampoReescrito>& campos);
  // While a run goes: no second run, no leaving the screen.
  void Bloqueia(bool bloqueia);
  // The element of a project the screen holds ("V101"), shown in its title ("V101 — Flexão
  // Pura"); empty: the module's own fields.
  void DefineElemento(const QString& nome);
  const QString& Elemento() const { return elemento_; }
  // "SALVAR NO PROJETO..." under each panel: shown while a project is open and the screen holds
  // the module's own fields.
  void MostraSalvarNoProjeto(bool mostrar);

 signals:
  void calcular(int painel);
  void salvarNoProjeto(int painel);
  void voltar();
  void informacao();
  void compartilhar();  // the share button of the results
  // The export button under a drawing or a table of the last result.
  void exportarDesenho(const trelix::Desenho& desenho);
  void exportarTabela(const trelix::Tabela& tabela);
  // The export of the solutions tab (every section), and of one card (its diagram over its
  // section, with its detail as text).
  void exportarSolucoes(const std::vector<trelix::Desenho>& secoes);
  void exportarSolucao(const trelix::Solucao& solucao, const trelix::Desenho& secao);

 private:
  QWidget* CriaAbaDoPainel(size_t indice, const PainelDoModulo& p, FormularioDaJanela& form);
  QWidget* CriaResultados();
  int CriaAbaDeResultado(const QString& nome, const QString& legenda, QVBoxLayout*& conteudo);
  QPushButton* BotaoDeExportar(const QString& alvo, std::function<void()> acao);

  const DefinicaoDoModulo& definicao_;
  QString prefixo_;
  std::vector<PainelQt*> paineis_;
  std::vector<QPushButton*> calcular_;
  std::vector<QPushButton*> salvarNoProjeto_;
  QLabel* titulo_ = nullptr;
  QToolButton* voltar_ = nullptr;
  QStackedWidget* resultado_ = nullptr;
  QTextBrowser* html_ = nullptr;
  QPlainTextEdit* texto_ = nullptr;
  int abaDesenhos_ = -1, abaTabelas_ = -1, abaSolucoes_ = -1;
  QVBoxLayout* desenhos_ = nullptr;
  QPointer<QStackedWidget> paginasDeDesenho_;  // the drawings of the last run, one per page
  QString elemento_;
  QVBoxLayout* tabelas_ = nullptr;
  QVBoxLayout* solucoes_ = nullptr;
};

}  // namespace trelix::shell
