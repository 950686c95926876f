// QPainter over display lists.
#include "shell/vista_desenho.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace trelix::shell {

namespace {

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

QPolygonF Poligono_(const QTransform& m, const std::vector<Ponto>& pontos) {
  QPolygonF r;
  for (const Ponto& p : pontos) r << m.map(QPointF(p.x, p.y));
  return r;
}

struct Pintor {
  QPainter& p;
  const QTransform& m;
  double escala;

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
    const double r = c.raio * escala;
    p.drawEllipse(m.map(QPointF(c.centro.x, c.centro.y)), r, r);
  }
  void operator()(const Arco& a) const {
    p.setPen(Caneta(a.traco));
    p.setBrush(Qt::NoBrush);
    const QPointF centro = m.map(QPointF(a.centro.x, a.centro.y));
    const double r = a.raio * escala;
    double varredura = a.fim - a.inicio;
    while (varredura < 0) varredura += 360;
    // Qt's angles are counter-clockwise on the screen, as in the model: no flip needed.
    p.drawArc(QRectF(centro.x() - r, centro.y() - r, 2 * r, 2 * r),
              static_cast<int>(std::lround(a.inicio * 16)),
              static_cast<int>(std::lround(varredura * 16)));
  }
  void operator()(const Texto& t) const {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(t.altura * escala))));
    f.setBold(t.negrito);
    p.setFont(f);
    p.setPen(Cor_(t.cor));
    const QString texto = QString::fromStdString(t.texto);
    const QPointF ponto = m.map(QPointF(t.posicao.x, t.posicao.y));
    const QRectF caixa = p.fontMetrics().boundingRect(texto);
    const int coluna = static_cast<int>(t.ancora) % 3, linha = static_cast<int>(t.ancora) / 3;
    const double dx = coluna == 0 ? 0 : coluna == 1 ? -caixa.width() / 2 : -caixa.width();
    const double dy = linha == 0   ? 0
                      : linha == 1 ? p.fontMetrics().ascent() / 2.0
                                   : p.fontMetrics().ascent();
    p.save();
    p.translate(ponto);
    if (t.rotacao != 0) p.rotate(-t.rotacao);
    p.drawText(QPointF(dx, dy), texto);
    p.restore();
  }
};

}  // namespace

QTransform TransformacaoDaVista(const CaixaDeVista& v, const QRectF& alvo) {
  const double w = v.Largura() > 0 ? v.Largura() : 1, h = v.Altura() > 0 ? v.Altura() : 1;
  const double s = std::min(alvo.width() / w, alvo.height() / h);
  const double x0 = alvo.left() + (alvo.width() - w * s) / 2;
  const double y0 = alvo.top() + (alvo.height() - h * s) / 2;
  // x' = x0 + (x - xMin)·s ; y' = y0 + (yMax - y)·s
  return QTransform(s, 0, 0, -s, x0 - v.xMin * s, y0 + v.yMax * s);
}

void PintaDesenho(QPainter& pintor, const Desenho& d, const QRectF& alvo) {
  const QTransform m = TransformacaoDaVista(d.vista, alvo);
  pintor.save();
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setRenderHint(QPainter::TextAntialiasing);
  if (d.fundo.alfa > 0) pintor.fillRect(alvo, Cor_(d.fundo));
  const Pintor p{pintor, m, m.m11()};
  for (const Primitiva& item : d.itens) std::visit(p, item);
  pintor.restore();
}

namespace {

// The size of a drawing at a given width or height, its view's proportions kept.
QSize TamanhoPorAltura(const Desenho& d, int altura) {
  const double w = d.vista.Largura() > 0 ? d.vista.Largura() : 1;
  const double h = d.vista.Altura() > 0 ? d.vista.Altura() : 1;
  return {std::max(1, static_cast<int>(std::lround(altura * w / h))), altura};
}
QSize TamanhoPorLargura(const Desenho& d, int largura) {
  const double w = d.vista.Largura() > 0 ? d.vista.Largura() : 1;
  const double h = d.vista.Altura() > 0 ? d.vista.Altura() : 1;
  return {largura, std::max(1, static_cast<int>(std::lround(largura * h / w)))};
}

}  // namespace

QImage ImagemLadoALado(const std::vector<Desenho>& desenhos, int altura) {
  constexpr int kMargem = 8;
  int largura = kMargem;
  for (const Desenho& d : desenhos) largura += TamanhoPorAltura(d, altura).width() + kMargem;
  QImage imagem(largura, altura + 2 * kMargem, QImage::Format_ARGB32);
  imagem.fill(Qt::transparent);
  QPainter p(&imagem);
  int x = kMargem;
  for (const Desenho& d : desenhos) {
    const QSize t = TamanhoPorAltura(d, altura);
    PintaDesenho(p, d, QRectF(x, (imagem.height() - t.height()) / 2.0, t.width(), t.height()));
    x += t.width() + kMargem;
  }
  return imagem;
}

QImage ImagemEmColuna(const Desenho& cima, int larguraCima, const Desenho& baixo,
                      int alturaBaixo) {
  constexpr int kEntre = 16;
  const QSize a = TamanhoPorLargura(cima, larguraCima), b = TamanhoPorAltura(baixo, alturaBaixo);
  QImage imagem(std::max(a.width(), b.width()), a.height() + kEntre + b.height(),
                QImage::Format_ARGB32);
  imagem.fill(Qt::transparent);
  QPainter p(&imagem);
  PintaDesenho(p, cima, QRectF((imagem.width() - a.width()) / 2.0, 0, a.width(), a.height()));
  PintaDesenho(p, baixo,
               QRectF((imagem.width() - b.width()) / 2.0, a.height() + kEntre, b.width(),
                      b.height()));
  return imagem;
}

VistaDoDesenho::VistaDoDesenho(QWidget* pai) : QWidget(pai) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  setMinimumSize(120, 80);
}

void VistaDoDesenho::DefineDesenho(Desenho desenho) {
  desenho_ = std::move(desenho);
  mira_.reset();
  setCursor(desenho_.exploracao ? Qt::CrossCursor : Qt::ArrowCursor);
  setToolTip(QString::fromStdString(desenho_.titulo));
  updateGeometry();
  update();
}

int VistaDoDesenho::heightForWidth(int largura) const {
  const double w = desenho_.vista.Largura(), h = desenho_.vista.Altura();
  if (!(w > 0) || !(h > 0)) return largura / 2;
  return std::clamp(static_cast<int>(std::lround(largura * h / w)), 80, std::max(80, maximumHeight()));
}

QSize VistaDoDesenho::sizeHint() const {
  return {480, heightForWidth(480)};
}

void VistaDoDesenho::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PintaDesenho(p, desenho_, QRectF(rect()));
  if (!mira_) return;
  const QTransform m = TransformacaoDaVista(desenho_.vista, QRectF(rect()));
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

std::optional<LeituraDaExploracao> VistaDoDesenho::LeituraEm(QPointF posicao) const {
  if (!desenho_.exploracao) return std::nullopt;
  const QTransform m = TransformacaoDaVista(desenho_.vista, QRectF(rect()));
  const double escala = m.m11() > 0 ? m.m11() : 1;
  const QPointF modelo = m.inverted().map(posicao);
  const double raio = 0.025 * std::min(width(), height()) / escala;
  return LeExploracao(*desenho_.exploracao, {modelo.x(), modelo.y()}, raio);
}

void VistaDoDesenho::MoveMira(QPointF posicao) {
  mira_ = LeituraEm(posicao);
  update();
}

void VistaDoDesenho::mousePressEvent(QMouseEvent* e) {
  if (desenho_.exploracao && e->button() == Qt::LeftButton) MoveMira(e->position());
  QWidget::mousePressEvent(e);
}

void VistaDoDesenho::mouseMoveEvent(QMouseEvent* e) {
  if (mira_ && (e->buttons() & Qt::LeftButton)) MoveMira(e->position());
  QWidget::mouseMoveEvent(e);
}

void VistaDoDesenho::mouseReleaseEvent(QMouseEvent* e) {
  if (mira_) {
    mira_.reset();
    update();
  }
  QWidget::mouseReleaseEvent(e);
}

void VistaDoDesenho::leaveEvent(QEvent* e) {
  if (mira_) {
    mira_.reset();
    update();
  }
  QWidget::leaveEvent(e);
}

}  // namespace trelix::shell
