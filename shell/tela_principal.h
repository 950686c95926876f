// The main screen: the module menu (in the user's order) and the settings, which are a panel
// description like every module's, built into widgets by the same code.
#pragma once

#include <functional>
#include <vector>

#include "core/painel.h"
#include "shell/abas.h"

class QAbstractButton;
class QToolButton;

namespace trelix::shell {

class FormularioDaJanela;
class ItemDaLista;
class ListaDeItens;
class PainelQt;
class TelaDoProjeto;

// Component names of the settings, declared once.
namespace ajustes {
inline constexpr const char* kSalvarDadosAutomaticamente = "cSalvarDadosAutomaticamente";
inline constexpr const char* kExibirDicas = "QV_sExibirDicas";
inline constexpr const char* kOrganizarMenuPorRecentes = "cOrganizarMenuPorRecentes";
inline constexpr const char* kAlternarParaAba = "cAlternarParaAbaDeResultadosAutomativamente";
inline constexpr const char* kComFormatacao = "cMemoriaDeCalculoComFormatacao";
inline constexpr const char* kCabecalho = "cCabecalhoNosRelatorios";
inline constexpr const char* kListarVariaveis = "cListarVariaveisNoInicio";
inline constexpr const char* kFormatoCompartilhar = "cFormatoCompartilhar";
inline constexpr const char* kRemover = "bRemover";
inline constexpr const char* kID[3] = {"eID1", "eID2", "eID3"};
}  // namespace ajustes

// The settings tab as a panel: switches, the share format, the buttons and the report header.
const Painel& PainelDeAjustes();

// The toolbar's "?" button of every screen.
QToolButton* CriaBotaoDeInformacao(const QString& nome);

class TelaPrincipal : public Abas {
  Q_OBJECT
 public:
  // `disponivel(n)`: module n has an engine (otherwise its entry says "Em desenvolvimento").
  TelaPrincipal(FormularioDaJanela& form, const std::function<bool(int)>& disponivel);

  ListaDeItens* Menu() const { return menu_; }
  PainelQt* Ajustes() const { return ajustes_; }
  TelaDoProjeto* Projeto() const { return projeto_; }
  // The tabs: MÓDULOS, AJUSTES, PROJETO.
  static constexpr int kAbaDoProjeto = 2;
  QToolButton* BotaoMenuAdicional() const { return botaoMenuAdicional_; }
  QToolButton* BotaoInformacao() const { return info_; }
  // A setting's switch by component name; nullptr if there is none.
  QAbstractButton* Chave(const char* nome) const;
  bool Ligado(const char* nome) const;
  std::string Texto(const char* nome) const;

  // The menu order: module numbers top to bottom.
  std::vector<int> OrdemDoMenu() const;
  void AplicaOrdem(const std::vector<int>& ordem);
  void MoveParaOInicio(int modulo);
  void OrdemPadrao();

 signals:
  void moduloEscolhido(int modulo);
  void menuPressionado();  // any press on the menu or the tab header hides the additional menu

 private:
  QWidget* CriaMenuDeModulos(const std::function<bool(int)>& disponivel);
  ItemDaLista* ItemDoMenu(int modulo) const;

  ListaDeItens* menu_ = nullptr;
  PainelQt* ajustes_ = nullptr;
  TelaDoProjeto* projeto_ = nullptr;
  QToolButton* botaoMenuAdicional_ = nullptr;
  QToolButton* info_ = nullptr;
};

}  // namespace trelix::shell
