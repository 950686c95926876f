// The window's keyboard: F9 and Ctrl+Enter run the CALCULAR of the panel on screen, Escape
// steps back (a box, the help layer, the results, the module), F10 opens the menu bar, and the
// arrows walk the module menu when it is on screen. Keys go to pop-up menus and open lists first.
#pragma once

#include <QObject>
#include <map>

namespace trelix::shell {

class JanelaPrincipal;
class TelaDoModulo;

class AtalhosDaJanela : public QObject {
  Q_OBJECT
 public:
  explicit AtalhosDaJanela(JanelaPrincipal& janela);

  // Each returns whether it did something.
  bool CalcularNaTela();
  bool Volta();
  bool AbreBarraDeMenus();
  bool EntraNoMenuDeModulos(bool doFim);

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  bool SobreposicaoAberta() const;
  bool InicioOuFimDoRelatorio(QObject* alvo, bool fim);
  JanelaPrincipal& janela_;
  // The input tab each module showed last: Escape on the results goes back to it.
  std::map<const TelaDoModulo*, int> ultimaAbaDeEntrada_;
};

}  // namespace trelix::shell
