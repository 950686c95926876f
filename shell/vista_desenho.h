// Drawings of the engine (display lists) painted with QPainter: the same list the command line
// writes as SVG, scaled to fit the widget with its proportions kept.
#pragma once

#include <QImage>
#include <QRectF>
#include <QTransform>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/desenho.h"

class QPainter;

namespace trelix::shell {

// Model to widget: uniform scale that fits the view box in `alvo`, centred, y pointing up.
QTransform TransformacaoDaVista(const CaixaDeVista& vista, const QRectF& alvo);

// Paints every primitive of the list into `alvo`. Stroke widths are in pixels; text heights in
// model units follow the scale.
void PintaDesenho(QPainter& pintor, const Desenho& desenho, const QRectF& alvo);

// Pictures of drawings for export, each drawing at its own proportions on a transparent picture.
// Side by side: each `altura` px tall, 8 px apart and from the edges, centred vertically.
QImage ImagemLadoALado(const std::vector<Desenho>& desenhos, int altura);
// `cima` (`larguraCima` px wide) over `baixo` (`alturaBaixo` px tall), 16 px apart, each
// centred; the picture is as wide as the wider of the two.
QImage ImagemEmColuna(const Desenho& cima, int larguraCima, const Desenho& baixo, int alturaBaixo);

class VistaDoDesenho : public QWidget {
  Q_OBJECT
 public:
  explicit VistaDoDesenho(QWidget* pai = nullptr);
  void DefineDesenho(Desenho desenho);
  const Desenho& Atual() const { return desenho_; }

  // The crosshair of a drawing that can be explored: shown while the button is held, hidden on
  // release or when the pointer leaves; `std::nullopt` when not shown.
  const std::optional<LeituraDaExploracao>& Mira() const { return mira_; }
  // The reading at a widget position (snapping within 2.5 % of the widget's smaller side).
  std::optional<LeituraDaExploracao> LeituraEm(QPointF posicao) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int largura) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  void MoveMira(QPointF posicao);
  Desenho desenho_;
  std::optional<LeituraDaExploracao> mira_;
};

}  // namespace trelix::shell
