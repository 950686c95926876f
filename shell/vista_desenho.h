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
#include "core/impressao.h"

class QPainter;

namespace trelix::shell {

// Model to widget: uniform scale that fits the view box in `alvo`, centred, y pointing up.
QTransform TransformacaoDaVista(const CaixaDeVista& vista, const QRectF& alvo);

// Paints every primitive of the list into `alvo`. Stroke widths are in pixels; text heights in
// model units follow the scale, never below `alturaMinimaDoTexto` pixels nor, when
// `alturaMaximaDoTexto` is above zero, above it.
void PintaDesenho(QPainter& pintor, const Desenho& desenho, const QRectF& alvo,
                  double alturaMinimaDoTexto = 0, double alturaMaximaDoTexto = 0);
// The same with the model-to-widget transformation given (a zoomed or panned view).
void PintaDesenho(QPainter& pintor, const Desenho& desenho, const QTransform& modelo,
                  const QRectF& alvo, double alturaMinimaDoTexto = 0,
                  double alturaMaximaDoTexto = 0);

// A sheet as a picture at `dpi` (300 for print): its size in millimetres at that resolution,
// stroke widths as on a 96 dpi screen so they print as thick as in the SVG, the resolution
// recorded in the picture.
QImage ImagemDaFolha(const FolhaDeDesenho& folha, double dpi = 300);

// A drawing in a widget. As a plain picture (panel figures, notices) it only shows the drawing
// fitted. A view that explores (`Interacao::Completa`, the drawings tab) zooms with the wheel
// about the pointer and with Ctrl +, Ctrl − and Ctrl 0 (fit), pans by dragging and fits again on
// a double click; inside a scrolling list (`Interacao::ComCtrl`, the solution cards) the wheel
// alone scrolls the list and only Ctrl + wheel zooms. On a diagram with a crosshair the left
// button keeps the crosshair: it pans with the middle button or Shift + drag.
class VistaDoDesenho : public QWidget {
  Q_OBJECT
 public:
  enum class Interacao { Nenhuma, Completa, ComCtrl };

  explicit VistaDoDesenho(QWidget* pai = nullptr);
  void DefineDesenho(Desenho desenho);
  const Desenho& Atual() const { return desenho_; }

  void DefineInteracao(Interacao i);
  Interacao ModoDeInteracao() const { return interacao_; }
  // Whether the preferred height follows the drawing's proportions (true) or the view takes the
  // room it is given (false: the drawings tab).
  void DefineProporcional(bool proporcional);

  // 1 when the whole drawing fits; 2 shows it twice as large.
  double Zoom() const { return zoom_; }
  // The model point at the centre of the widget.
  Ponto Centro() const { return centro_; }
  // Zoom by `fator` keeping the model point under `ancora` (widget) where it is.
  void Amplia(double fator, QPointF ancora);
  void Ajusta();  // the whole drawing, centred
  // Model to widget as painted now.
  QTransform Transformacao() const;
  // Texts are never painted smaller than this (pixels).
  static constexpr double kAlturaMinimaDoTextoPx = 11;
  // With the whole drawing fitted, texts are never painted larger than this (pixels): a label of
  // a small drawing on a wide screen stays a label. Zooming in enlarges it with the drawing.
  static constexpr double kAlturaMaximaDoTextoPx = 26;
  static constexpr double kZoomMinimo = 0.25, kZoomMaximo = 40;

  // The crosshair of a drawing that can be explored: shown while the button is held, hidden on
  // release or when the pointer leaves; `std::nullopt` when not shown.
  const std::optional<LeituraDaExploracao>& Mira() const { return mira_; }
  // The reading at a widget position (snapping within 2.5 % of the widget's smaller side).
  std::optional<LeituraDaExploracao> LeituraEm(QPointF posicao) const;

  bool hasHeightForWidth() const override;
  int heightForWidth(int largura) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void MoveMira(QPointF posicao);
  void AtualizaDica();
  Desenho desenho_;
  std::optional<LeituraDaExploracao> mira_;
  Interacao interacao_ = Interacao::Nenhuma;
  bool proporcional_ = true;
  double zoom_ = 1;
  Ponto centro_;
  std::optional<QPointF> arrasto_;  // the last pointer position while panning
};

}  // namespace trelix::shell
