// The notice area.
#include "shell/notas.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>

namespace trelix::shell {

namespace {
constexpr int kLarguraMaxima = 520;
constexpr int kAlturaMinima = 48;
constexpr int kMargem = 10;

QString DoMotor(const std::string& s) {
  return QString::fromStdString(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

Relogio RelogioPadrao() {
  return [] {
    return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count());
  };
}
}  // namespace

FaixaDeNota::FaixaDeNota(const Nota& nota, QWidget* pai) : QFrame(pai), tipo_(nota.TipoDaNota) {
  const CoresDaNota c = CoresDe(nota);
  fundo_ = QColor(c.R, c.G, c.B);
  fundo_.setAlphaF(std::clamp(c.Opacidade, 0.0, 1.0));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(16, 10, 16, 10);
  texto_ = new QLabel(DoMotor(nota.Texto), this);
  texto_->setObjectName(QStringLiteral("textoDaNota"));
  texto_->setTextFormat(Qt::PlainText);
  texto_->setAlignment(Qt::AlignCenter);
  texto_->setWordWrap(true);
  texto_->setAttribute(Qt::WA_TransparentForMouseEvents);
  texto_->setStyleSheet(QStringLiteral("color: rgb(%1,%2,%3); font-weight: bold; background: transparent;")
                            .arg(c.Rtxt)
                            .arg(c.Gtxt)
                            .arg(c.Btxt));
  l->addWidget(texto_);
  setCursor(Qt::PointingHandCursor);
  setToolTip(QStringLiteral("Clique para fechar"));
}

QString FaixaDeNota::Texto() const { return texto_->text(); }

void FaixaDeNota::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 40));
  p.drawRoundedRect(QRectF(rect()).adjusted(1, 2, -1, 0), 6, 6);
  p.setBrush(fundo_);
  p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -2), 6, 6);
}

void FaixaDeNota::mousePressEvent(QMouseEvent* e) {
  e->accept();
  emit pressionada();
}

AreaDeNotas::AreaDeNotas(QWidget* pai, Relogio relogio)
    : QWidget(pai),
      relogio_(relogio ? std::move(relogio) : RelogioPadrao()),
      regra_(relogio_) {
  setObjectName(QStringLiteral("rNotas"));
  setAttribute(Qt::WA_TranslucentBackground);
  tNotas_ = new QTimer(this);
  tNotas_->setObjectName(QStringLiteral("tNotas"));
  tNotas_->setInterval(250);
  connect(tNotas_, &QTimer::timeout, this, &AreaDeNotas::tNotasTimer);
  if (pai) pai->installEventFilter(this);
  hide();
}

qint64 AreaDeNotas::Agora() const { return relogio_(); }

bool AreaDeNotas::Notifica(const Nota& nota) {
  try {
    if (!regra_.Aceita(nota.Texto)) return false;
    auto* faixa = new FaixaDeNota(nota, this);
    faixa->setObjectName(QStringLiteral("rNota%1").arg(++contador_));
    faixa->mostradaEm = Agora();
    faixa->tempo = nota.TempoParaAutoFechar == -1 ? kTempoPadraoDaNota : nota.TempoParaAutoFechar;
    connect(faixa, &FaixaDeNota::pressionada, this, [this, faixa] { Remove(faixa); });
    faixas_.prepend(faixa);
    faixa->show();
    Reposiciona();
    show();
    raise();
    tNotas_->start();
    return true;
  } catch (...) {
    return false;  // a notice never takes the window down
  }
}

void AreaDeNotas::LimpaTodasAsNotas() {
  for (FaixaDeNota* f : faixas_) f->deleteLater();
  faixas_.clear();
  tNotas_->stop();
  hide();
}

QStringList AreaDeNotas::Textos() const {
  QStringList r;
  for (const FaixaDeNota* f : faixas_) r << f->Texto();
  return r;
}

void AreaDeNotas::Remove(FaixaDeNota* faixa) {
  if (!faixas_.removeOne(faixa)) return;
  faixa->hide();
  faixa->deleteLater();
  Reposiciona();
  if (faixas_.isEmpty()) {
    tNotas_->stop();
    hide();
  }
}

void AreaDeNotas::tNotasTimer() {
  const qint64 agora = Agora();
  const QList<FaixaDeNota*> copia = faixas_;
  for (FaixaDeNota* f : copia)
    if (f->tempo > 0 && agora - f->mostradaEm >= f->tempo) Remove(f);
}

void AreaDeNotas::Reposiciona() {
  QWidget* pai = parentWidget();
  if (!pai) return;
  const int largura = std::min(kLarguraMaxima, pai->width() - 2 * kMargem);
  int y = 0;
  for (FaixaDeNota* f : faixas_) {
    f->setFixedWidth(largura);
    const int altura = std::max(kAlturaMinima, f->heightForWidth(largura) > 0
                                                   ? f->heightForWidth(largura)
                                                   : f->sizeHint().height());
    f->setGeometry(0, y, largura, altura);
    y += altura + 6;
  }
  setGeometry((pai->width() - largura) / 2, kMargem + 44, largura, std::max(y, 1));
}

bool AreaDeNotas::eventFilter(QObject* alvo, QEvent* evento) {
  if (alvo == parentWidget() && evento->type() == QEvent::Resize) Reposiciona();
  return QWidget::eventFilter(alvo, evento);
}

}  // namespace trelix::shell
