// The notice area.
#include "shell/notas.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <chrono>

namespace trelix::shell {

namespace {
// Both animations in Recolhe use this duration in milliseconds, so the height and the opacity
// reach 0 together.
constexpr int kMargemDoTexto = 30;  // each side: the text is 60 px narrower than the window
constexpr int kDuracaoDoRecolhimento = 300;

// Windows line ends become single newlines, so each one counts as one line break when the text is
// wrapped and measured.
QString DoMotor(const std::string& s) {
  return QString::fromStdString(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Milliseconds of the steady clock, which does not jump when the wall clock is changed; its epoch
// is arbitrary, so only differences between readings mean anything.
Relogio RelogioPadrao() {
  return [] {
    return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count());
  };
}

QFont FonteDaNota(const QFont& base) {
  QFont f = base;
  f.setPointSize(kPontosDaNota);
  f.setBold(true);
  return f;
}
}  // namespace

// ---------------------------------------------------------------- strip

FaixaDeNota::FaixaDeNota(const Nota& nota, QWidget* pai)
    : QWidget(pai), texto_(DoMotor(nota.Texto)), tipo_(nota.TipoDaNota) {
  const CoresDaNota c = CoresDe(nota);
  fundo_ = QColor(c.R, c.G, c.B);
  // Out-of-range opacities are pinned: 1.5 gives a fully opaque background, -0.2 a fully
  // transparent one.
  fundo_.setAlphaF(static_cast<float>(std::clamp(c.Opacidade, 0.0, 1.0)));
  corDoTexto_ = QColor(c.Rtxt, c.Gtxt, c.Btxt);
  setFont(FonteDaNota(font()));
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_TranslucentBackground);
}

QRect FaixaDeNota::AreaDoTexto(int largura) const {
  const QFontMetrics fm(font());
  // The floor of 10 keeps the measuring box usable in a narrow window: a 50 px window gives 50 -
  // 60 = -10, raised to 10.
  const int w = std::max(10, largura - 2 * kMargemDoTexto);
  // The box is made very tall so its height never cuts the wrapped text; only the width decides
  // where lines break.
  return fm.boundingRect(QRect(0, 0, w, 100000), Qt::AlignHCenter | Qt::TextWordWrap, texto_);
}

int FaixaDeNota::AlturaNatural(int largura) const {
  // A text 30 px tall gives 38, raised to 48; one 60 px tall gives 68.
  return std::max(kAlturaMinimaDaNota, AreaDoTexto(largura).height() + 8);
}

void FaixaDeNota::DefineAltura(int a) {
  // Every animation step passes through here, and the signal lets the area restack all strips on
  // each step.
  altura_ = std::max(0, a);
  emit alturaAlterada();
}

void FaixaDeNota::DefineOpacidade(qreal o) {
  opacidade_ = std::clamp(o, 0.0, 1.0);
  update();
}

// A second call leaves a running height animation alone, so a tick that collapses an already
// pressed strip does not restart it; a press after a timed collapse still adds the fade, starting
// from the current opacity.
void FaixaDeNota::Recolhe(bool esmaecer) {
  recolhendo_ = true;
  if (!animAltura_) {
    animAltura_ = new QPropertyAnimation(this, "altura", this);
    animAltura_->setDuration(kDuracaoDoRecolhimento);
    animAltura_->setStartValue(altura_);
    animAltura_->setEndValue(0);
    animAltura_->start();
  }
  if (esmaecer && !animOpacidade_) {
    animOpacidade_ = new QPropertyAnimation(this, "opacidade", this);
    animOpacidade_->setDuration(kDuracaoDoRecolhimento);
    animOpacidade_->setStartValue(opacidade_);
    animOpacidade_->setEndValue(0.0);
    animOpacidade_->start();
  }
}

// Only the height animation counts: this is false before Recolhe and again once the height has
// reached 0.
bool FaixaDeNota::Animando() const {
  return animAltura_ && animAltura_->state() == QAbstractAnimation::Running;
}

void FaixaDeNota::paintEvent(QPaintEvent*) {
  // A fully collapsed strip paints nothing, not even its bottom line.
  if (altura_ <= 0) return;
  QPainter p(this);
  p.setOpacity(opacidade_);
  p.fillRect(rect(), fundo_);
  // The line at the bottom parts stacked strips of the same kind.
  p.fillRect(QRect(0, height() - 1, width(), 1), fundo_.darker(140));
  p.setPen(corDoTexto_);
  p.setFont(font());
  // While collapsing, the text stays centred on the strip's full height and is clipped.
  const int alturaCheia = AlturaNatural(width());
  // While collapsing, the top is negative: at height 20 with a full height of 48 it is (20 - 48) /
  // 2 = -14, so the text loses equal parts above and below.
  const QRect caixa(kMargemDoTexto, (height() - alturaCheia) / 2, width() - 2 * kMargemDoTexto,
                    alturaCheia);
  // The clip leaves out the bottom pixel, so the text never covers the dividing line.
  p.setClipRect(rect().adjusted(0, 0, 0, -1));
  p.drawText(caixa, Qt::AlignCenter | Qt::TextWordWrap, texto_);
}

void FaixaDeNota::mousePressEvent(QMouseEvent* e) {
  // Accepting keeps the press from reaching the widgets underneath.
  e->accept();
  emit pressionada();
}

// ---------------------------------------------------------------- area

AreaDeNotas::AreaDeNotas(QWidget* pai, Relogio relogio)
    : QWidget(pai), relogio_(relogio ? std::move(relogio) : RelogioPadrao()), regra_(relogio_) {
  setObjectName(QStringLiteral("lNotas"));
  setAttribute(Qt::WA_TranslucentBackground);
  tNotas_ = new QTimer(this);
  tNotas_->setObjectName(QStringLiteral("tNotas"));
  tNotas_->setInterval(250);
  connect(tNotas_, &QTimer::timeout, this, &AreaDeNotas::tNotasTimer);
  // The parent's resize events are watched so the strips rewrap to the new width.
  if (pai) pai->installEventFilter(this);
  hide();
}

QString AreaDeNotas::NovoNome() const {
  const QString base =
      QStringLiteral("Nota") + QTime::currentTime().toString(QStringLiteral("hhmmsszzz"));
  QString nome = base;
  // Two notices within the same millisecond still get names of their own.
  for (int n = 2; Procura(nome); ++n) nome = base + QLatin1Char('_') + QString::number(n);
  return nome;
}

FaixaDeNota* AreaDeNotas::Procura(const QString& nome) const {
  for (FaixaDeNota* f : faixas_)
    if (f->objectName() == nome) return f;
  return nullptr;
}

bool AreaDeNotas::Notifica(const Nota& nota) {
  try {
    if (!regra_.Aceita(nota.Texto)) return false;
    auto* faixa = new FaixaDeNota(nota, this);
    faixa->setObjectName(NovoNome());
    const int tempo =
        nota.TempoParaAutoFechar == -1 ? kTempoPadraoDaNota : std::max(0, nota.TempoParaAutoFechar);
    connect(faixa, &FaixaDeNota::pressionada, this, [this, faixa] { Pressionada(faixa); });
    connect(faixa, &FaixaDeNota::alturaAlterada, this, &AreaDeNotas::Reposiciona);
    // Newest first: Reposiciona places the first strip at y = 0.
    faixas_.prepend(faixa);
    lista_.Adiciona(faixa->objectName().toStdString(), relogio_(), tempo);
    houveNota_ = true;
    // The parent's width is used because this layer may still be hidden or only 1 px wide.
    faixa->DefineAltura(faixa->AlturaNatural(parentWidget() ? parentWidget()->width() : width()));
    faixa->show();
    show();
    raise();
    // A notice with time-out 0 needs no ticks, so it does not start the timer.
    if (tempo != 0 && !tNotas_->isActive()) tNotas_->start();
    emit notaMostrada();
    return true;
  } catch (...) {
    return false;  // a notice never takes the window down
  }
}

void AreaDeNotas::LimpaTodasAsNotas() {
  tNotas_->stop();
  lista_.Limpa();
  for (FaixaDeNota* f : faixas_) {
    f->hide();
    f->deleteLater();
  }
  faixas_.clear();
  hide();
}

void AreaDeNotas::AjustaTamanhoDasNotas() {
  if (!houveNota_) return;
  QWidget* pai = parentWidget();
  if (!pai) return;
  for (FaixaDeNota* f : faixas_)
    if (!f->Recolhendo()) f->DefineAltura(f->AlturaNatural(pai->width()));
  Reposiciona();
}

QStringList AreaDeNotas::Textos() const {
  QStringList r;
  for (const FaixaDeNota* f : faixas_)
    if (!f->Recolhendo()) r << f->Texto();
  return r;
}

void AreaDeNotas::Pressionada(FaixaDeNota* faixa) {
  lista_.Pressionada(faixa->objectName().toStdString());
  faixa->Recolhe(true);
  // Removal only happens on a tick, so the timer must run even if only time-out-0 notices were
  // present.
  if (!tNotas_->isActive()) tNotas_->start();
}

void AreaDeNotas::Libera(FaixaDeNota* faixa) {
  // A strip already freed is ignored, so repeated calls, such as from several height connections,
  // do nothing.
  if (!faixas_.removeOne(faixa)) return;
  faixa->hide();
  faixa->deleteLater();
  Reposiciona();
  if (faixas_.isEmpty()) hide();
}

void AreaDeNotas::tNotasTimer() {
  // The timer stops once nothing is pending; Notifica and Pressionada start it again.
  if (lista_.Vazia()) {
    tNotas_->stop();
    return;
  }
  if (noTique_) return;
  noTique_ = true;
  try {
    // An unset callback counts as no message on screen.
    const bool mensagem = mensagemNaTela && mensagemNaTela();
    for (const ListaDeNotas::Passo& passo : lista_.Tique(relogio_(), mensagem)) {
      FaixaDeNota* f = Procura(QString::fromStdString(passo.nome));
      if (!f) continue;
      if (passo.acao == ListaDeNotas::Acao::Recolher) {
        f->Recolhe(false);
      } else if (f->Animando()) {
        // Still collapsing: freed when its height reaches 0.
        connect(f, &FaixaDeNota::alturaAlterada, this, [this, f] {
          if (f->Altura() == 0) Libera(f);
        });
      } else {
        Libera(f);
      }
    }
  } catch (...) {
    // Notices hold no data: one not collapsed now is collapsed on a later tick.
  }
  noTique_ = false;
}

void AreaDeNotas::Reposiciona() {
  QWidget* pai = parentWidget();
  if (!pai) return;
  const int largura = pai->width();
  int y = 0;
  for (FaixaDeNota* f : faixas_) {
    f->setGeometry(0, y, largura, f->Altura());
    f->setVisible(f->Altura() > 0);
    // Strips 48 and 60 px tall are placed at y = 0 and y = 48, giving a total of 108.
    y += f->Altura();
  }
  // A negative top is treated as 0; a height of at least 1 keeps the geometry valid while the
  // stack is empty.
  setGeometry(0, topo ? std::max(0, topo()) : 0, largura, std::max(y, 1));
  if (faixas_.isEmpty()) hide();
}

bool AreaDeNotas::eventFilter(QObject* alvo, QEvent* evento) {
  // The event is not consumed, so the parent still handles its own resize.
  if (alvo == parentWidget() && evento->type() == QEvent::Resize) AjustaTamanhoDasNotas();
  return QWidget::eventFilter(alvo, evento);
}

}  // namespace trelix::shell
