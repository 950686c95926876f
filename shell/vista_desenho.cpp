// QPainter over display lists.
#include "shell/vista_desenho.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <type_traits>

namespace trelix::shell {

namespace {

// The alpha channel runs 0–1 and is scaled to 0–255 with rounding; 0.5 becomes 128.
QColor Cor_(const Cor& c) {
  return QColor(c.r, c.g, c.b, static_cast<int>(std::lround(c.alfa * 255)));
}

QPen Caneta(const Traco& t) {
  QPen p(Cor_(t.cor));
  p.setWidthF(t.largura);
  p.setCosmetic(true);  // pixels, whatever the scale
  if (t.tracejado) p.setStyle(Qt::DashLine);
  return p;
}

// Maps each model point to the screen through m.
QPolygonF Poligono_(const QTransform& m, const std::vector<Ponto>& pontos) {
  QPolygonF r;
  for (const Ponto& p : pontos) r << m.map(QPointF(p.x, p.y));
  return r;
}

// Visitor passed to std::visit, one overload per primitive. It holds references to the painter and
// transform, so it must not outlive the PintaDesenho call. escala is pixels per model unit, taken
// from m11, and is applied to radii and text heights.
struct Pintor {
  QPainter& p;
  const QTransform& m;
  double escala;
  double alturaMinima;  // of texts, pixels
  double alturaMaxima;  // of texts, pixels; 0 for none

  // A missing fill draws no brush, and a missing outline draws no pen.
  void Prepara(const std::optional<Cor>& preenchimento,
               const std::optional<Traco>& contorno) const {
    p.setBrush(preenchimento ? QBrush(Cor_(*preenchimento)) : Qt::NoBrush);
    p.setPen(contorno ? Caneta(*contorno) : QPen(Qt::NoPen));
  }
  void operator()(const Linha& l) const {
    p.setPen(Caneta(l.traco));
    p.drawLine(m.map(QPointF(l.a.x, l.a.y)), m.map(QPointF(l.b.x, l.b.y)));
  }
  void operator()(const Poligonal& l) const {
    p.setPen(Caneta(l.traco));
    p.drawPolyline(Poligono_(m, l.pontos));
  }
  void operator()(const Poligono& g) const {
    Prepara(g.preenchimento, g.contorno);
    p.drawPolygon(Poligono_(m, g.pontos));
  }
  void operator()(const Circulo& c) const {
    Prepara(c.preenchimento, c.contorno);
    // The radius uses the x scale alone, since the transforms built here scale both axes by the
    // same amount.
    const double r = c.raio * escala;
    p.drawEllipse(m.map(QPointF(c.centro.x, c.centro.y)), r, r);
  }
  void operator()(const Arco& a) const {
    p.setPen(Caneta(a.traco));
    p.setBrush(Qt::NoBrush);
    const QPointF centro = m.map(QPointF(a.centro.x, a.centro.y));
    const double r = a.raio * escala;
    // The sweep is made non-negative by adding full turns. For example, start 300 and end 30 give
    // -270, which becomes 90. Qt takes both angles in sixteenths of a degree. Equal ends give a
    // sweep of 0.
    double varredura = a.fim - a.inicio;
    while (varredura < 0) varredura += 360;
    // Qt's angles are counter-clockwise on the screen, as in the model: no flip needed.
    p.drawArc(QRectF(centro.x() - r, centro.y() - r, 2 * r, 2 * r),
              static_cast<int>(std::lround(a.inicio * 16)),
              static_cast<int>(std::lround(varredura * 16)));
  }
  // Clamps the model height times the scale into the pixel limits. The maximum is skipped when 0.
  // The minimum is applied last, so it wins if it exceeds the maximum. For example, height 0.1 at
  // 50 px per unit gives 5 px, raised to a minimum of 8.
  double AlturaEmPixels(const Texto& t) const {
    double h = t.altura * escala;
    if (alturaMaxima > 0) h = std::min(h, alturaMaxima);
    return std::max(h, alturaMinima);
  }
  void operator()(const Texto& t) const {
    QFont f(QStringLiteral("DejaVu Sans"));
    // The font is at least 1 pixel high.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(AlturaEmPixels(t)))));
    f.setBold(t.negrito);
    p.setFont(f);
    p.setPen(Cor_(t.cor));
    const QString texto = QString::fromStdString(t.texto);
    const QPointF ponto = m.map(QPointF(t.posicao.x, t.posicao.y));
    const QRectF caixa = p.fontMetrics().boundingRect(texto);
    // The anchor indexes a 3×3 grid. Its column (value mod 3) shifts the text left by 0, half or
    // all of its width. Its row (value / 3) puts the point on the baseline, half the ascent above
    // it, or at the ascent line. For example, a 40-pixel-wide text in column 2 gets dx = -40 and
    // ends at the point.
    const int coluna = static_cast<int>(t.ancora) % 3, linha = static_cast<int>(t.ancora) / 3;
    const double dx = coluna == 0 ? 0 : coluna == 1 ? -caixa.width() / 2 : -caixa.width();
    const double dy = linha == 0   ? 0
                      : linha == 1 ? p.fontMetrics().ascent() / 2.0
                                   : p.fontMetrics().ascent();
    // Translating before rotating makes the text pivot on its anchor point. The angle is negated
    // because screen y points down. restore undoes both steps for the next primitive.
    p.save();
    p.translate(ponto);
    if (t.rotacao != 0) p.rotate(-t.rotacao);
    p.drawText(QPointF(dx, dy), texto);
    p.restore();
  }
};

}  // namespace

// Fits the view box into the target with one scale for both axes, centres it, and flips y. An
// empty width or height counts as 1. For example, a 10×5 box in a 200×200 target gives s = 20, a
// 200×100 drawing, x0 = 0 and y0 = 50.
QTransform TransformacaoDaVista(const CaixaDeVista& v, const QRectF& alvo) {
  const double w = v.Largura() > 0 ? v.Largura() : 1, h = v.Altura() > 0 ? v.Altura() : 1;
  const double s = std::min(alvo.width() / w, alvo.height() / h);
  const double x0 = alvo.left() + (alvo.width() - w * s) / 2;
  const double y0 = alvo.top() + (alvo.height() - h * s) / 2;
  // x' = x0 + (x - xMin)·s ; y' = y0 + (yMax - y)·s
  return QTransform(s, 0, 0, -s, x0 - v.xMin * s, y0 + v.yMax * s);
}

void PintaDesenho(QPainter& pintor, const Desenho& d, const QRectF& alvo,
                  double alturaMinimaDoTexto, double alturaMaximaDoTexto) {
  PintaDesenho(pintor, d, TransformacaoDaVista(d.vista, alvo), alvo, alturaMinimaDoTexto,
               alturaMaximaDoTexto);
}

void PintaDesenho(QPainter& pintor, const Desenho& d, const QTransform& m, const QRectF& alvo,
                  double alturaMinimaDoTexto, double alturaMaximaDoTexto) {
  // save/restore leaves the caller's painter state as it was. The background is painted only when
  // its alpha is above 0. Clipping to the target keeps primitives from drawing outside it.
  pintor.save();
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setRenderHint(QPainter::TextAntialiasing);
  if (d.fundo.alfa > 0) pintor.fillRect(alvo, Cor_(d.fundo));
  pintor.setClipRect(alvo, Qt::IntersectClip);
  const Pintor p{pintor, m, m.m11(), alturaMinimaDoTexto, alturaMaximaDoTexto};
  for (const Primitiva& item : d.itens) std::visit(p, item);
  pintor.restore();
}

// Pens are cosmetic, so widths are in pixels. Each width is multiplied by dpi/96 so lines keep
// their printed thickness: a 1-pixel line becomes 3 at 288 dpi. Text sizes are not touched. For
// example, 210 mm at 300 dpi gives 2480 px, and the stored resolution is about 11811 dots per
// metre.
QImage ImagemDaFolha(const FolhaDeDesenho& folha, double dpi) {
  const double pxPorMm = dpi / 25.4, tracos = dpi / 96;
  Desenho d = folha.desenho;
  for (Primitiva& p : d.itens)
    std::visit(
        [&](auto& x) {
          using Tipo = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<Tipo, Linha> || std::is_same_v<Tipo, Poligonal> ||
                        std::is_same_v<Tipo, Arco>) {
            x.traco.largura *= tracos;
          } else if constexpr (std::is_same_v<Tipo, Poligono> || std::is_same_v<Tipo, Circulo>) {
            if (x.contorno) x.contorno->largura *= tracos;
          }
        },
        p);
  const int largura = static_cast<int>(std::lround(folha.larguraMm * pxPorMm));
  const int altura = static_cast<int>(std::lround(folha.alturaMm * pxPorMm));
  QImage imagem(largura, altura, QImage::Format_ARGB32);
  imagem.fill(Qt::white);
  const int pontosPorMetro = static_cast<int>(std::lround(dpi / 0.0254));
  imagem.setDotsPerMeterX(pontosPorMetro);
  imagem.setDotsPerMeterY(pontosPorMetro);
  QPainter p(&imagem);
  PintaDesenho(p, d, QRectF(0, 0, largura, altura));
  return imagem;
}

VistaDoDesenho::VistaDoDesenho(QWidget* pai) : QWidget(pai) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  setMinimumSize(120, 80);
}

// A new drawing resets zoom, pan, crosshair and drag, and centres on the middle of its view box.
// The cursor is a cross for drawings with exploration data, an arrow without interaction, and an
// open hand otherwise. The geometry is refreshed because heightForWidth follows the box's
// proportions.
void VistaDoDesenho::DefineDesenho(Desenho desenho) {
  desenho_ = std::move(desenho);
  mira_.reset();
  arrasto_.reset();
  zoom_ = 1;
  centro_ = {(desenho_.vista.xMin + desenho_.vista.xMax) / 2,
             (desenho_.vista.yMin + desenho_.vista.yMax) / 2};
  setCursor(desenho_.exploracao                ? Qt::CrossCursor
            : interacao_ == Interacao::Nenhuma ? Qt::ArrowCursor
                                               : Qt::OpenHandCursor);
  AtualizaDica();
  updateGeometry();
  update();
}

void VistaDoDesenho::DefineInteracao(Interacao i) {
  interacao_ = i;
  // Focus is taken only when interactive, so the Ctrl key shortcuts reach keyPressEvent.
  setFocusPolicy(i == Interacao::Nenhuma ? Qt::NoFocus : Qt::StrongFocus);
  if (!desenho_.exploracao && i != Interacao::Nenhuma) setCursor(Qt::OpenHandCursor);
  AtualizaDica();
}

void VistaDoDesenho::DefineProporcional(bool proporcional) {
  proporcional_ = proporcional;
  // hasHeightForWidth returns this flag. Non-proportional views expand in both directions.
  if (!proporcional) setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  updateGeometry();
}

// The tooltip is the title plus, when interactive, the instructions. The newline after the title
// is added only when the title is non-empty.
void VistaDoDesenho::AtualizaDica() {
  QString dica = QString::fromStdString(desenho_.titulo);
  if (interacao_ != Interacao::Nenhuma) {
    const QString roda = interacao_ == Interacao::ComCtrl ? QStringLiteral("Ctrl + roda do mouse")
                                                          : QStringLiteral("Roda do mouse");
    const QString mover = desenho_.exploracao ? QStringLiteral(
                                                    "Segure o botão para explorar; arraste com o "
                                                    "botão do meio ou Shift + arrastar para mover")
                                              : QStringLiteral("Arraste para mover");
    dica += (dica.isEmpty() ? QString() : QStringLiteral("\n")) + mover + QStringLiteral("\n") +
            roda +
            QStringLiteral(" ou Ctrl + / Ctrl − para ampliar; duplo clique ou Ctrl 0 ajusta");
  }
  setToolTip(dica);
}

// The fitting scale times zoom_, with centro_ placed at the widget's centre. At zoom 1 with the
// box's middle as centre, this gives the same fit as TransformacaoDaVista over the whole widget.
QTransform VistaDoDesenho::Transformacao() const {
  const CaixaDeVista& v = desenho_.vista;
  const double w = v.Largura() > 0 ? v.Largura() : 1, h = v.Altura() > 0 ? v.Altura() : 1;
  const double s = std::min(width() / w, height() / h) * zoom_;
  // x' = W/2 + (x - cx)·s ; y' = H/2 - (y - cy)·s
  return QTransform(s, 0, 0, -s, width() / 2.0 - centro_.x * s, height() / 2.0 + centro_.y * s);
}

// Keeps the model point under ancora fixed. The point is read before zooming, zoom_ is clamped,
// and then the centre is solved from ancora.x = W/2 + (m.x − cx)·s, giving cx = m.x − (ancora.x −
// W/2)/s, and likewise for y with the flip. The crosshair is read again at its new screen
// position.
void VistaDoDesenho::Amplia(double fator, QPointF ancora) {
  const QPointF m = Transformacao().inverted().map(ancora);
  zoom_ = std::clamp(zoom_ * fator, kZoomMinimo, kZoomMaximo);
  const double s = Transformacao().m11();
  if (s > 0)
    centro_ = {m.x() - (ancora.x() - width() / 2.0) / s, m.y() + (ancora.y() - height() / 2.0) / s};
  if (mira_) mira_ = LeituraEm(Transformacao().map(QPointF(mira_->ponto.x, mira_->ponto.y)));
  update();
}

void VistaDoDesenho::Ajusta() {
  zoom_ = 1;
  centro_ = {(desenho_.vista.xMin + desenho_.vista.xMax) / 2,
             (desenho_.vista.yMin + desenho_.vista.yMax) / 2};
  update();
}

bool VistaDoDesenho::hasHeightForWidth() const {
  return proporcional_;
}

// Keeps the view box's proportions within 80 px and the maximum height, which is never taken below
// 80. For example, 480 px wide with a 10×5 box gives 240. An empty box gives half the width.
int VistaDoDesenho::heightForWidth(int largura) const {
  const double w = desenho_.vista.Largura(), h = desenho_.vista.Altura();
  if (!(w > 0) || !(h > 0)) return largura / 2;
  return std::clamp(static_cast<int>(std::lround(largura * h / w)), 80,
                    std::max(80, maximumHeight()));
}

QSize VistaDoDesenho::sizeHint() const {
  return {480, heightForWidth(480)};
}

void VistaDoDesenho::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const bool interativa = interacao_ != Interacao::Nenhuma;
  // Text limits apply only to interactive views. The maximum grows with zoom_, so texts can grow
  // as the view zooms in, while the minimum keeps them readable.
  const double minimo = interativa ? kAlturaMinimaDoTextoPx : 0;
  const double maximo = interativa ? kAlturaMaximaDoTextoPx * zoom_ : 0;
  PintaDesenho(p, desenho_, Transformacao(), QRectF(rect()), minimo, maximo);
  if (!mira_) return;
  const QTransform m = Transformacao();
  const QPointF c = m.map(QPointF(mira_->ponto.x, mira_->ponto.y));
  p.setRenderHint(QPainter::Antialiasing);
  QPen caneta(mira_->encaixada ? QColor(200, 30, 30) : QColor(60, 60, 60));
  caneta.setWidthF(1);
  p.setPen(caneta);
  p.drawLine(QPointF(0, c.y()), QPointF(width(), c.y()));
  p.drawLine(QPointF(c.x(), 0), QPointF(c.x(), height()));
  if (mira_->encaixada) p.drawEllipse(c, 5, 5);
  // The two readings in a box beside the centre, kept inside the view.
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(12);
  f.setBold(true);
  p.setFont(f);
  const QString texto = QString::fromStdString(mira_->linhaX + "\n" + mira_->linhaY);
  // The text is measured inside a 400×100 box and padded. It is placed 10 px below and right of
  // the centre, then moved left or up when it would cross the right or bottom edge.
  QRectF caixa = p.fontMetrics().boundingRect(QRect(0, 0, 400, 100), 0, texto);
  caixa.adjust(-6, -4, 6, 4);
  caixa.moveTopLeft(c + QPointF(10, 10));
  if (caixa.right() > width()) caixa.moveRight(c.x() - 10);
  if (caixa.bottom() > height()) caixa.moveBottom(c.y() - 10);
  p.setBrush(QColor(255, 255, 255, 230));
  p.drawRoundedRect(caixa, 4, 4);
  p.setPen(QColor(30, 30, 30));
  p.drawText(caixa, Qt::AlignCenter, texto);
}

// Converts the screen position to model units. The snap radius is 2.5% of the widget's smaller
// side, in model units. For example, a 400×300 widget at 20 px per unit gives 7.5/20 = 0.375.
std::optional<LeituraDaExploracao> VistaDoDesenho::LeituraEm(QPointF posicao) const {
  if (!desenho_.exploracao) return std::nullopt;
  const QTransform m = Transformacao();
  const double escala = m.m11() > 0 ? m.m11() : 1;
  const QPointF modelo = m.inverted().map(posicao);
  const double raio = 0.025 * std::min(width(), height()) / escala;
  return LeExploracao(*desenho_.exploracao, {modelo.x(), modelo.y()}, raio);
}

void VistaDoDesenho::MoveMira(QPointF posicao) {
  mira_ = LeituraEm(posicao);
  update();
}

// Panning starts with the middle button, with the left button when there is no exploration data,
// or with Shift+left when there is. Otherwise a left press with exploration data shows the
// crosshair.
void VistaDoDesenho::mousePressEvent(QMouseEvent* e) {
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  if (interacao_ != Interacao::Nenhuma &&
      (e->button() == Qt::MiddleButton ||
       (e->button() == Qt::LeftButton && (!desenho_.exploracao || shift)))) {
    arrasto_ = e->position();
    setCursor(Qt::ClosedHandCursor);
    e->accept();
    return;
  }
  if (desenho_.exploracao && e->button() == Qt::LeftButton) MoveMira(e->position());
  QWidget::mousePressEvent(e);
}

// Dragging moves the centre against the mouse in x and with it in y, because of the flip. For
// example, 40 px right at 20 px per unit lowers the centre's x by 2, so the drawing follows the
// pointer.
void VistaDoDesenho::mouseMoveEvent(QMouseEvent* e) {
  if (arrasto_) {
    const QPointF d = e->position() - *arrasto_;
    arrasto_ = e->position();
    const double s = Transformacao().m11();
    if (s > 0) {
      centro_.x -= d.x() / s;
      centro_.y += d.y() / s;
      update();
    }
    e->accept();
    return;
  }
  // The crosshair follows only while the left button is held.
  if (mira_ && (e->buttons() & Qt::LeftButton)) MoveMira(e->position());
  QWidget::mouseMoveEvent(e);
}

// The crosshair exists only while a button is held. Releasing the button hides it and ends any
// drag.
void VistaDoDesenho::mouseReleaseEvent(QMouseEvent* e) {
  if (arrasto_) {
    arrasto_.reset();
    setCursor(desenho_.exploracao ? Qt::CrossCursor : Qt::OpenHandCursor);
  }
  if (mira_) {
    mira_.reset();
    update();
  }
  QWidget::mouseReleaseEvent(e);
}

void VistaDoDesenho::mouseDoubleClickEvent(QMouseEvent* e) {
  if (interacao_ != Interacao::Nenhuma && e->button() == Qt::LeftButton) {
    Ajusta();
    e->accept();
    return;
  }
  QWidget::mouseDoubleClickEvent(e);
}

void VistaDoDesenho::wheelEvent(QWheelEvent* e) {
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  const int passos = e->angleDelta().y();
  // In ComCtrl mode, a wheel without Ctrl is ignored, and so is a purely horizontal scroll.
  if (interacao_ == Interacao::Nenhuma || (interacao_ == Interacao::ComCtrl && !ctrl) ||
      passos == 0) {
    e->ignore();  // the list around scrolls
    return;
  }
  // 1.25 per notch of the wheel (120 eighths of a degree), in either direction.
  Amplia(std::pow(1.25, passos / 120.0), e->position());
  e->accept();
}

void VistaDoDesenho::keyPressEvent(QKeyEvent* e) {
  if (interacao_ != Interacao::Nenhuma && (e->modifiers() & Qt::ControlModifier)) {
    const QPointF meio(width() / 2.0, height() / 2.0);
    switch (e->key()) {
      case Qt::Key_Plus:
      // Key_Equal is also accepted, since it is the unshifted key that carries "+" on common
      // layouts. Keyboard zoom is anchored at the widget's centre.
      case Qt::Key_Equal:
        Amplia(1.25, meio);
        return;
      case Qt::Key_Minus:
        Amplia(1 / 1.25, meio);
        return;
      case Qt::Key_0:
        Ajusta();
        return;
      default:
        break;
    }
  }
  QWidget::keyPressEvent(e);
}

// Leaving the widget hides the crosshair even while a button is still held.
void VistaDoDesenho::leaveEvent(QEvent* e) {
  if (mira_) {
    mira_.reset();
    update();
  }
  QWidget::leaveEvent(e);
}

}  // namespace trelix::shell
