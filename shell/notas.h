// The notice area: coloured strips across the top of the window, newest on top. A strip closes in
// two stages once its time-out has passed (it collapses, and a later tick removes it); time-out 0
// stays until pressed; a pressed strip fades and goes within a second of its creation. Nothing
// expires while the message box is on screen, so notices written during a run survive until the
// result has been read. The same text within 5000 ms of one of the last two notices is not shown
// again. The clock is injectable so the rules can be checked without waiting.
#pragma once

#include <QColor>
#include <QList>
#include <QWidget>
#include <functional>

#include "core/edicao.h"
#include "core/servicos.h"

class QPropertyAnimation;
class QTimer;

namespace trelix::shell {

using Relogio = RegraDeNotasRepetidas::Relogio;

inline constexpr int kAlturaMinimaDaNota = 48;
inline constexpr int kPontosDaNota = 14;

// One strip (a copy of the template rNota): background and text colours of its kind, bold 14 pt
// text centred, a 1 px line at the bottom.
class FaixaDeNota : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int altura READ Altura WRITE DefineAltura)
  Q_PROPERTY(qreal opacidade READ Opacidade WRITE DefineOpacidade)
 public:
  FaixaDeNota(const Nota& nota, QWidget* pai);
  QString Texto() const { return texto_; }
  int Tipo() const { return tipo_; }
  QColor Fundo() const { return fundo_; }
  QColor CorDoTexto() const { return corDoTexto_; }

  // Text height + 8 at the given width, at least 48.
  int AlturaNatural(int largura) const;
  int Altura() const { return altura_; }
  void DefineAltura(int a);
  qreal Opacidade() const { return opacidade_; }
  void DefineOpacidade(qreal o);

  // Animates the height (and, when pressed, the opacity) to 0 in 0.3 s.
  void Recolhe(bool esmaecer);
  bool Recolhendo() const { return recolhendo_; }
  bool Animando() const;

 signals:
  void pressionada();
  void alturaAlterada();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;

 private:
  QRect AreaDoTexto(int largura) const;

  QString texto_;
  QColor fundo_, corDoTexto_;
  int tipo_;
  int altura_ = 0;
  qreal opacidade_ = 1.0;
  bool recolhendo_ = false;
  QPropertyAnimation* animAltura_ = nullptr;
  QPropertyAnimation* animOpacidade_ = nullptr;
};

// The notice layer lNotas: in front of everything, as tall as the strips it holds, so the rest of
// the window keeps taking the pointer.
class AreaDeNotas : public QWidget {
  Q_OBJECT
 public:
  AreaDeNotas(QWidget* pai, Relogio relogio = {});

  // False when the repeated-notice rule dropped it.
  bool Notifica(const Nota& nota);
  void LimpaTodasAsNotas();
  // Re-lays every strip to the current window width.
  void AjustaTamanhoDasNotas();

  // Every strip still present (collapsing ones too), newest first.
  QList<FaixaDeNota*> Faixas() const { return faixas_; }
  // Texts of the strips on screen, newest first (a collapsing strip is already on its way out).
  QStringList Textos() const;
  const ListaDeNotas& Lista() const { return lista_; }

  // Whether the message box is on screen: expiry waits while it is.
  std::function<bool()> mensagemNaTela;
  // Where the strips start (px from the top of the window's centre): below the screen's tab
  // header, so a notice never covers the back button or takes the click meant for it.
  std::function<int()> topo;

 signals:
  void notaMostrada();

 public slots:
  // Tick of tNotas (250 ms).
  void tNotasTimer();

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  void Pressionada(FaixaDeNota* faixa);
  void Libera(FaixaDeNota* faixa);
  void Reposiciona();
  FaixaDeNota* Procura(const QString& nome) const;
  QString NovoNome() const;

  Relogio relogio_;
  RegraDeNotasRepetidas regra_;
  ListaDeNotas lista_;
  QList<FaixaDeNota*> faixas_;
  QTimer* tNotas_;
  bool noTique_ = false;
  bool houveNota_ = false;
};

}  // namespace trelix::shell
