// The sliding toggle.
#include "shell/chave.h"

#include <QButtonGroup>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionSpinBox>

#include "shell/estilo.h"

namespace trelix::shell {

// Checkable so each click toggles it. StrongFocus so Tab reaches it and paintEvent draws the focus
// ring. The fixed size policy keeps it at sizeHint, 46×26.
Chave::Chave(QWidget* pai) : QAbstractButton(pai) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize Chave::sizeHint() const {
  return {46, 26};
}

// Inside an exclusive button group it is drawn as an 18 px ring, 3 px from the right edge and
// centred vertically. When checked, a dot inset 4.5 px on each side, 9 px across, fills the ring.
void Chave::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // One of several choices (a button group that keeps exactly one on) is drawn as a radio
  // button: a switch would say it can be turned off on its own.
  if (group() && group()->exclusive()) {
    const qreal lado = 18;
    const QRectF anel(width() - lado - 3, (height() - lado) / 2, lado, lado);
    const QColor cor = isEnabled() ? cores::kDestaque : QColor(0xB8, 0xC2, 0xCC);
    if (hasFocus()) {
      p.setPen(QPen(cores::kDestaque.lighter(150), 2));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(anel.adjusted(-2.5, -2.5, 2.5, 2.5));
    }
    p.setPen(QPen(isChecked() ? cor : QColor(0x8A, 0x97, 0xA4), 1.6));
    p.setBrush(Qt::white);
    p.drawEllipse(anel);
    if (isChecked()) {
      p.setPen(Qt::NoPen);
      p.setBrush(cor);
      p.drawEllipse(anel.adjusted(4.5, 4.5, -4.5, -4.5));
    }
    return;
  }
  // On a 46×26 widget the track is 42×20 with radius 10. The knob is 16 px across: at left + 2
  // when off, at right − 2 − 16 when on.
  const QRectF pista = QRectF(rect()).adjusted(2, 3, -2, -3);
  const qreal raio = pista.height() / 2;
  QColor fundo = isChecked() ? cores::kDestaque : QColor(0xB8, 0xC2, 0xCC);
  if (!isEnabled()) fundo = fundo.lighter(140);
  if (hasFocus()) {
    p.setPen(QPen(cores::kDestaque.lighter(150), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(pista.adjusted(-1.5, -1.5, 1.5, 1.5), raio + 1.5, raio + 1.5);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(fundo);
  p.drawRoundedRect(pista, raio, raio);
  const qreal d = pista.height() - 4;
  const qreal x = isChecked() ? pista.right() - 2 - d : pista.left() + 2;
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(x, pista.top() + 2, d, d));
}

// The base combo box is painted first and the chevron drawn over it. The chevron is a downward V,
// 8 px wide and 2.5 px deep, 15.5 px from the right edge.
void CaixaDeSelecao::paintEvent(QPaintEvent* e) {
  QComboBox::paintEvent(e);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(isEnabled() ? cores::kTextoSuave : QColor(0xB5, 0xBE, 0xC7), 1.6, Qt::SolidLine,
                Qt::RoundCap, Qt::RoundJoin));
  const QPointF c(width() - 15.5, height() / 2.0 + 1);
  const QPointF seta[] = {c + QPointF(-4, -2.5), c, c + QPointF(4, -2.5)};
  p.drawPolyline(seta, 3);
}

// The style gives each step button's rectangle, so the chevrons follow whatever size the style
// sheet sets. A chevron is greyed when the box is disabled or read-only, or at its limit without
// wrapping. With value() == maximum() and wrapping off, the up chevron is greyed.
void CaixaNumerica::paintEvent(QPaintEvent* e) {
  QSpinBox::paintEvent(e);
  QStyleOptionSpinBox opcao;
  initStyleOption(&opcao);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  auto chevron = [&](QStyle::SubControl sc, bool acima, bool habilitado) {
    const QRectF r = style()->subControlRect(QStyle::CC_SpinBox, &opcao, sc, this);
    p.setPen(QPen(habilitado ? cores::kTextoSuave : QColor(0xB5, 0xBE, 0xC7), 1.5, Qt::SolidLine,
                  Qt::RoundCap, Qt::RoundJoin));
    const QPointF c = r.center();
    const qreal d = acima ? -1.5 : 1.5;
    const QPointF seta[] = {c + QPointF(-3.5, -d), c + QPointF(0, d), c + QPointF(3.5, -d)};
    p.drawPolyline(seta, 3);
  };
  const bool ativo = isEnabled() && !isReadOnly();
  chevron(QStyle::SC_SpinBoxUp, true, ativo && (wrapping() || value() < maximum()));
  chevron(QStyle::SC_SpinBoxDown, false, ativo && (wrapping() || value() > minimum()));
}

}  // namespace trelix::shell
