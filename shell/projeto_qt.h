// The open project in the window: opening, creating and closing project files, the recent ones,
// the element a module screen holds, and the project tab's commands. Everything it does to a
// project goes through the project store (projects/); nothing here knows one module from another.
//
// A module screen holds either the module's own fields (kept in the user's data file, as always)
// or one element of the project. Opening an element puts the module's own fields aside and types
// the element's into the panel; leaving the screen stores what the panel holds back into the
// element and puts the module's own fields back. CALCULAR stores the fields first and the result
// when the run ends, so nothing typed is lost and no result is stored for other fields.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/entradas.h"
#include "core/execucao.h"
#include "projects/projeto.h"

namespace trelix::shell {

class Compartilhamento;
class JanelaPrincipal;
class TelaDoProjeto;

class ProjetoNaJanela : public QObject {
  Q_OBJECT
 public:
  ProjetoNaJanela(JanelaPrincipal& janela, TelaDoProjeto& tela, Compartilhamento& compartilhamento);
  ~ProjetoNaJanela() override;

  // Platform seams, replaced by the tests. The project file dialog ("" on cancel): `novo` for a
  // file to create. A name or group asked of the user (nothing on cancel); with `sugestoes` the
  // user may pick one of them or type another. The module (and panel) of a new element: an index
  // into `opcoes`, nothing on cancel.
  std::function<QString(bool novo, const QString& sugestao)> escolheArquivo;
  std::function<std::optional<QString>(const QString& titulo, const QString& rotulo,
                                       const QString& inicial, const QStringList& sugestoes)>
      pedeTexto;
  std::function<std::optional<int>(const QStringList& opcoes)> escolheModulo;
  // The file of an import ("" on cancel).
  std::function<QString()> escolheImportacao;

  projetos::Projeto* Projeto() const { return projeto_.get(); }
  // Opens or creates a project file; a failure is a notice and leaves the open one as it was.
  bool Abre(const QString& arquivo);
  bool Cria(const QString& arquivo);
  // Stores the element on screen and closes the project.
  void Fecha();
  // The menu's "Novo projeto..." and "Abrir projeto...": the dialog, then Cria or Abre.
  void NovoProjeto();
  void AbrirProjeto();
  // The last five projects opened, the latest first.
  const QStringList& Recentes() const { return recentes_; }
  // The project open when the program last closed, opened again.
  void RestauraAoIniciar();
  // The window is closing: the element on screen is stored and the open project remembered.
  void AoEncerrar();

  // The element a module's screen holds, if any.
  std::optional<std::int64_t> ElementoNaTela(int modulo) const;
  // Opens an element on its module's screen.
  void AbreElemento(std::int64_t id);
  // The screen of `modulo` is being left: its element is stored and the module's own fields
  // come back.
  void SaindoDoModulo(int modulo);
  // CALCULAR on a panel: when the panel holds an element, its fields are stored first.
  void AntesDoCalculo(int modulo, int painel);
  // The run of AntesDoCalculo ended: its outcome is stored in the element.
  void DepoisDoCalculo(FimDaExecucao fim, const EstadoDaExecucao& estado,
                       const std::vector<std::string>& notas,
                       const std::vector<std::string>& mensagens);
  // "SALVAR NO PROJETO...": the panel's fields become a new element.
  void SalvarNoProjeto(int modulo, int painel);
  // Runs `salvar` (the save of the user's data file) with every module's own fields on its
  // panels, after storing the element on screen.
  void ComCamposProprios(const std::function<void()>& salvar);

  // The project tab's commands.
  void NovoElemento();
  void Duplicar(std::int64_t id);
  void Renomear(std::int64_t id);
  void Mover(std::int64_t id);
  void Excluir(std::int64_t id);
  void CalcularTudo();
  void Relatorio();
  void Importar();
  void DadosAlterados();

 signals:
  // A project was opened, created or closed, or its data changed (the window's title follows).
  void projetoAlterado();

 private:
  struct ElementoAberto;
  // Runs `f`; a refusal of the store (a stale element, a name in use...) becomes a notice and
  // the tab is read again. False when it was refused.
  bool Tenta(const std::function<void()>& f);
  void Recarrega();
  const projetos::Elemento* Lido(std::int64_t id) const;
  // Stores the fields on the panel of the element on screen; keeps them in a copy when the
  // stored element was changed elsewhere meanwhile.
  void GuardaElementoNaTela();
  void DesvinculaTela();
  void Lembra(const QString& arquivo);
  void GravaRecentes() const;
  void LeRecentes();
  std::string NomeLivre(const std::string& base) const;
  // Asks for a new text of one of an element's properties (its name, its group) and stores it
  // with `altera`; the same text given back changes nothing.
  void AlteraTexto(
      std::int64_t id, const QString& titulo, const QString& rotulo,
      std::string projetos::Elemento::*campo, const QStringList& sugestoes,
      const std::function<void(const projetos::Elemento&, const std::string&)>& altera);

  JanelaPrincipal& janela_;
  TelaDoProjeto& tela_;
  Compartilhamento& compartilhamento_;
  std::unique_ptr<projetos::Projeto> projeto_;
  std::vector<projetos::Elemento> elementos_;  // as last read
  std::unique_ptr<ElementoAberto> aberto_;
  // The element whose run is going, and the revision of the fields it runs on.
  std::int64_t calculando_ = 0, revisaoDoCalculo_ = 0;
  QStringList recentes_;
  bool abertoAoEncerrar_ = false;
};

}  // namespace trelix::shell
