// The editing layer of the window, the same for every panel: what a field accepts while typing,
// entering and leaving a field, Enter (and Tab) moving by HelpContext, the double press that
// empties a field, and the field tips: the callout left of the field after about a second, or a
// slate notice when there is no room for it.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "core/edicao.h"
#include "core/servicos.h"

class QAbstractButton;
class QLabel;
class QScrollArea;
class QTimer;

namespace trelix::shell {

// The callout pDica: a rounded slate box with a pointer on its right side, white text txtDica.
class BalaoDeDica : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPonteiro = 8;  // depth of the pointer, inside the callout's width
  static inline const QColor kCor{0x43, 0x53, 0x61, 0xC8};

  explicit BalaoDeDica(QWidget* pai);
  // Sizes the callout for `texto` with at most `largura` px, text wrapped inside.
  void DefineTexto(const QString& texto, int largura);
  QString Texto() const;
  // Right edge at `direita`, centred on `centro` (clamped to the parent); the pointer aims at
  // `centro`. Returns the vertical position taken.
  int Posiciona(int direita, int centro);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QLabel* texto_;
  int alvoY_ = 0;  // pointer height inside the callout
};

class CamadaDeEdicao : public QObject {
  Q_OBJECT
 public:
  struct Servicos {
    std::function<bool()> dicasLigadas;  // "Exibir descrições"
    std::function<void(const Nota&)> notifica;
    std::function<void()> limpaNotas;
    std::function<std::int64_t()> relogio;  // ms
  };

  // The callout lives in `area` (the window's central widget).
  CamadaDeEdicao(QWidget* area, Servicos servicos, QObject* pai = nullptr);

  // The tip table, filled before the controls are attached.
  TabelaDeDicas& Dicas() { return dicas_; }

  // Controls, in creation order (the order Enter walks within one HelpContext).
  void RegistraCampoNumerico(QLineEdit* e);
  void RegistraCampoDeCabecalho(QLineEdit* e);
  void RegistraCodigoImportar(QLineEdit* e);
  void RegistraChave(QAbstractButton* c);  // switches and check boxes
  // A scrolling panel: scrolling it hides the tip.
  void RegistraLista(QScrollArea* lista);

  // Shows the tip of the named control now (when tips are on and none is shown). By value: the
  // name may be the awaited tip key, which this resets.
  void ExibeDica(QString NomeDoEdit);
  void EscondeDica();
  bool DicaVisivel() const;
  BalaoDeDica* Balao() const { return pDica_; }
  // Moves the focus to the field after the order number `tabOrder`, wrapping to the module's first.
  void DoTabHandlingXE(QWidget* comp, int tabOrder);
  // A mouse wheel turn anywhere in the window.
  void FormMouseWheel();
  // The field being edited; nullptr when none.
  QLineEdit* CampoAtual() const { return campoAtual_; }

 public slots:
  void tDicaTimer();
  void tPosicDicaTimer();

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  void Instala(QWidget* w);
  void eAuxEnter(QLineEdit* e);
  void eAuxExit(QLineEdit* e);
  bool eAuxKeyDown(QLineEdit* e, int tecla, Qt::KeyboardModifiers mods);
  void eAuxMouseDown(QLineEdit* e);
  void sAuxMouseDown(QAbstractButton* c);
  void sAuxMouseLeave();
  void ReiniciaChaves();
  // Vertical centre of a control in the callout's area.
  int CentroDe(QWidget* w) const;

  QWidget* area_;
  Servicos s_;
  TabelaDeDicas dicas_;
  BalaoDeDica* pDica_;
  QTimer* tDica_;
  QTimer* tPosicDica_;
  std::vector<QPointer<QWidget>> ordem_;  // controls that take part in the Enter order

  QPointer<QLineEdit> campoAtual_;
  QPointer<QLineEdit> campoComBranco_;  // the field holding the blank put in on entering it
  QString chaveDaDica_ = QStringLiteral("NIL");
  QString chaveAnterior_ = QStringLiteral("NIL");
  int ultimaPosicaoDaDica_ = 0;
  RegraDeToqueDuplo toqueDuplo_;
  QPointer<QLineEdit> ultimoToque_;
};

}  // namespace trelix::shell
