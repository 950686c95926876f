// Drawings of the engine (display lists) painted with QPainter: the same list the command line
// writes as SVG, scaled to fit the widget with its proportions kept.
#pragma once

#include <QRectF>
#include <QTransform>
#include <QWidget>

#include "core/desenho.h"

class QPainter;

namespace trelix::shell {

// Model to widget: uniform scale that fits the view box in `alvo`, centred, y pointing up.
QTransform TransformacaoDaVista(const CaixaDeVista& vista, const QRectF& alvo);

// Paints every primitive of the list into `alvo`. Stroke widths are in pixels; text heights in
// model units follow the scale.
void PintaDesenho(QPainter& pintor, const Desenho& desenho, const QRectF& alvo);

class VistaDoDesenho : public QWidget {
  Q_OBJECT
 public:
  explicit VistaDoDesenho(QWidget* pai = nullptr);
  void DefineDesenho(Desenho desenho);
  const Desenho& Atual() const { return desenho_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int largura) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Desenho desenho_;
};

}  // namespace trelix::shell
