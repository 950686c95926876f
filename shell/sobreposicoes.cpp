// Message box, confirmation box, processing overlay and the sign-convention picture.
#include "shell/sobreposicoes.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/vista_desenho.h"

namespace trelix::shell {

namespace {
// Plain-text format means message content is never read as rich-text markup; the text stays
// selectable so it can be copied.
QLabel* NovoTexto(QWidget* pai, const QString& nome) {
  auto* l = new QLabel(pai);
  l->setObjectName(nome);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}
}  // namespace

// The layer itself draws no styled background, only the card does. The event filter on the parent
// lets the layer follow the parent's resizes. A new layer starts hidden.
Sobreposicao::Sobreposicao(QWidget* pai, bool escurecer) : QWidget(pai), escurecer_(escurecer) {
  setAttribute(Qt::WA_StyledBackground, false);
  cartao_ = new QFrame(this);
  cartao_->setObjectName(QStringLiteral("cartao"));
  cartao_->setAttribute(Qt::WA_StyledBackground);
  if (pai) {
    pai->installEventFilter(this);
    setGeometry(pai->rect());
  }
  hide();
}

void Sobreposicao::Mostra() {
  // raise puts this layer above its siblings; the notice strip is raised again afterwards so it
  // still ends up on top.
  if (parentWidget()) setGeometry(parentWidget()->rect());
  show();
  raise();
  // The notice strips stay in front of every layer.
  if (parentWidget())
    if (QWidget* notas = parentWidget()->findChild<QWidget*>(QStringLiteral("lNotas"),
                                                             Qt::FindDirectChildrenOnly))
      notas->raise();
}

void Sobreposicao::paintEvent(QPaintEvent*) {
  // A layer that does not dim paints nothing and leaves the screen beneath it visible; a dimming
  // layer fills with a dark colour at alpha 110 of 255.
  if (!escurecer_) return;
  QPainter p(this);
  p.fillRect(rect(), QColor(20, 30, 40, 110));
}

bool Sobreposicao::eventFilter(QObject* alvo, QEvent* evento) {
  // The geometry follows every resize of the parent, even while hidden, but Redimensionada runs
  // only while the layer is visible; the event is still passed on.
  if (alvo == parentWidget() && evento->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    if (isVisible()) Redimensionada();
  }
  return QWidget::eventFilter(alvo, evento);
}

// This installs the layer's layout, so it must be called at most once. Stretches of 1, 10 and 1
// centre the card and let it take most of the width up to `larguraMaxima`; a `larguraMinima` of 0
// sets no minimum.
void Sobreposicao::CentraCartao(int larguraMaxima, int larguraMinima) {
  auto* fora = new QVBoxLayout(this);
  fora->setContentsMargins(24, 24, 24, 24);
  fora->addStretch(1);
  auto* linha = new QHBoxLayout;
  linha->addStretch(1);
  linha->addWidget(cartao_, 10);
  linha->addStretch(1);
  fora->addLayout(linha);
  fora->addStretch(1);
  cartao_->setMaximumWidth(larguraMaxima);
  if (larguraMinima > 0) cartao_->setMinimumWidth(larguraMinima);
}

// ---- sign convention ----

CamadaDeConvencao::CamadaDeConvencao(QWidget* pai, const ConvencaoDosCampos& convencao)
    : Sobreposicao(pai) {
  setObjectName(QString::fromStdString(convencao.nome));
  CentraCartao(640, 280);
  auto* l = new QVBoxLayout(cartao_);
  l->setContentsMargins(20, 16, 20, 14);
  l->setSpacing(10);
  auto* titulo = new QLabel(QString::fromStdString(convencao.titulo), cartao_);
  titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 11pt; color: #1F2A33;"));
  l->addWidget(titulo);
  // The picture is added only when the convention has one; otherwise the card holds the title, the
  // notes and the button.
  if (convencao.desenho) {
    auto* vista = new VistaDoDesenho(cartao_);
    vista->setObjectName(QStringLiteral("vistaDaConvencao"));
    vista->DefineDesenho(*convencao.desenho);
    vista->setMinimumHeight(220);
    vista->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    l->addWidget(vista, 1);
  }
  for (const std::string& nota : convencao.notas) {
    QLabel* t = NovoTexto(cartao_, QStringLiteral("notaDaConvencao"));
    t->setText(QString::fromStdString(nota));
    l->addWidget(t);
  }
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  fechar_ = new QPushButton(QStringLiteral("Fechar"), cartao_);
  fechar_->setObjectName(QStringLiteral("bFecharConvencao"));
  fechar_->setProperty("papel", "primario");
  botoes->addWidget(fechar_);
  l->addLayout(botoes);
  connect(fechar_, &QPushButton::clicked, this, &CamadaDeConvencao::Fecha);
}

void CamadaDeConvencao::Mostra() {
  Sobreposicao::Mostra();
  fechar_->setFocus();
}

void CamadaDeConvencao::Fecha() {
  hide();
}

void CamadaDeConvencao::keyPressEvent(QKeyEvent* e) {
  // Escape, Return and Enter all close the picture.
  if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    Fecha();
    return;
  }
  Sobreposicao::keyPressEvent(e);
}

void CamadaDeConvencao::mousePressEvent(QMouseEvent* e) {
  // The card's geometry is in the layer's coordinates, like the click position, so a press on the
  // dimmed area closes the layer; the event still goes to the base class.
  if (!cartao_->geometry().contains(e->pos())) Fecha();
  Sobreposicao::mousePressEvent(e);
}

// ---- message box ----

CaixaDeMensagem::CaixaDeMensagem(QWidget* pai) : Sobreposicao(pai) {
  setObjectName(QStringLiteral("rMensagem"));
  CentraCartao(460, 240);

  auto* l = new QVBoxLayout(cartao_);
  l->setContentsMargins(24, 22, 24, 16);
  l->setSpacing(16);
  rolagem_ = new QScrollArea(cartao_);
  rolagem_->setWidgetResizable(true);
  rolagem_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rolagem_->setStyleSheet(
      QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  // The label is created without a parent; setWidget gives it to the scroll area.
  texto_ = NovoTexto(nullptr, QStringLiteral("txtMensagem"));
  texto_->setObjectName(QStringLiteral("txtMensagem"));
  rolagem_->setWidget(texto_);
  l->addWidget(rolagem_, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  fechar_ = new QPushButton(QStringLiteral("Fechar"), cartao_);
  fechar_->setObjectName(QStringLiteral("bFecharMensagem"));
  fechar_->setProperty("papel", "primario");
  fechar_->setDefault(true);
  botoes->addWidget(fechar_);
  l->addLayout(botoes);
  connect(fechar_, &QPushButton::clicked, this, &CaixaDeMensagem::Fecha);
}

// The text is set and the area sized before showing, so the card appears at its final height.
void CaixaDeMensagem::Mostra(const QString& texto, bool centralizar) {
  texto_->setText(texto);
  texto_->setAlignment(centralizar ? Qt::AlignHCenter | Qt::AlignTop
                                   : Qt::AlignLeft | Qt::AlignTop);
  AjustaTexto();
  Sobreposicao::Mostra();
  fechar_->setFocus();
}

void CaixaDeMensagem::AjustaTexto() {
  // With a parent 800 wide: max(240, 752) = 752, min(460, 752) = 460, minus 48 gives 412. With a
  // parent 200 wide: max(240, 152) = 240, minus 48 gives 192.
  const int largura =
      std::min(460, std::max(240, parentWidget() ? parentWidget()->width() - 48 : 460)) - 48;
  const int altura = texto_->heightForWidth(largura);
  // With a parent 600 high the cap is 600 - 148 = 452; a very short window still allows 60, and
  // with no parent the cap is 400.
  const int maximo = parentWidget() ? std::max(60, parentWidget()->height() - 48 - 100) : 400;
  // A text 100 high gives 104; a text 1000 high in that window stops at 452 and scrolls.
  rolagem_->setFixedHeight(std::min(std::max(altura, 20) + 4, maximo));
}

void CaixaDeMensagem::Redimensionada() {
  AjustaTexto();
}

void CaixaDeMensagem::Fecha() {
  // Only a visible box hides and emits `fechada`, so a second Escape or click emits nothing more.
  if (!isVisible()) return;
  hide();
  emit fechada();
}

QString CaixaDeMensagem::Texto() const {
  return texto_->text();
}

void CaixaDeMensagem::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    Fecha();
    return;
  }
  Sobreposicao::keyPressEvent(e);
}

// ---- confirmation box ----

CaixaDeConfirmacao::CaixaDeConfirmacao(QWidget* pai) : Sobreposicao(pai) {
  setObjectName(QStringLiteral("rMensagemConf"));
  // No minimum width; the card is at most 480 wide.
  CentraCartao(480);

  auto* l = new QVBoxLayout(cartao_);
  l->setContentsMargins(24, 22, 24, 16);
  l->setSpacing(18);
  texto_ = NovoTexto(cartao_, QStringLiteral("txtMensagemConf"));
  l->addWidget(texto_);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  cancelar_ = new QPushButton(QStringLiteral("CANCELAR"), cartao_);
  cancelar_->setObjectName(QStringLiteral("bCancelarConf"));
  confirmar_ = new QPushButton(cartao_);
  confirmar_->setObjectName(QStringLiteral("bConfirmarConf"));
  confirmar_->setProperty("papel", "primario");
  botoes->addWidget(cancelar_);
  botoes->addWidget(confirmar_);
  l->addLayout(botoes);
  tempoLimite_ = new QTimer(this);
  tempoLimite_->setSingleShot(true);
  connect(cancelar_, &QPushButton::clicked, this, [this] { Termina(false); });
  connect(confirmar_, &QPushButton::clicked, this, [this] { Termina(true); });
  // A time-out that arrives when no question is waiting is ignored; otherwise the answer is no,
  // and then `aoExpirar` runs if it is set.
  connect(tempoLimite_, &QTimer::timeout, this, [this] {
    if (!espera_) return;
    Termina(false);
    if (aoExpirar) aoExpirar();
  });
}

bool CaixaDeConfirmacao::Pergunta(const QString& texto, const QString& tituloBotaoConfirmar,
                                  bool centralizar) {
  // A second question is refused at once and leaves the one already shown untouched.
  if (espera_) return false;
  texto_->setText(texto);
  texto_->setAlignment(centralizar ? Qt::AlignHCenter : Qt::AlignLeft);
  confirmar_->setText(tituloBotaoConfirmar.isEmpty() ? QStringLiteral("CONFIRMAR")
                                                     : tituloBotaoConfirmar);
  // Reset so that a yes from an earlier question never carries over.
  resposta_ = false;
  Mostra();
  confirmar_->setFocus();
  // The local loop keeps the window handling events, such as painting, clicks and the queued calls
  // of workers, while the caller waits. The timer starts only after `espera_` is set, so a
  // time-out always finds a waiting question.
  QEventLoop laco;
  espera_ = &laco;
  tempoLimite_->start(tempoLimiteMs);
  laco.exec();
  // This point is reached only after Termina quit the loop; the timer is stopped so it cannot fire
  // against a later question.
  espera_ = nullptr;
  tempoLimite_->stop();
  hide();
  return resposta_;
}

// The answer is recorded and the box hidden even when no question is waiting; only the loop's quit
// depends on `espera_`.
void CaixaDeConfirmacao::Termina(bool resposta) {
  resposta_ = resposta;
  hide();
  if (espera_) espera_->quit();
}

void CaixaDeConfirmacao::Cancela() {
  if (espera_) Termina(false);
}

QString CaixaDeConfirmacao::Texto() const {
  return texto_->text();
}

void CaixaDeConfirmacao::keyPressEvent(QKeyEvent* e) {
  // Escape answers no; Return is left to the focused button and the base class.
  if (e->key() == Qt::Key_Escape) {
    Termina(false);
    return;
  }
  Sobreposicao::keyPressEvent(e);
}

// ---- processing overlay ----

Processamento::Processamento(QWidget* pai) : Sobreposicao(pai) {
  setObjectName(QStringLiteral("rProcessando"));
  // A layout is set up here instead of calling CentraCartao, so the card keeps its natural size
  // rather than stretching to the window's width.
  auto* fora = new QVBoxLayout(this);
  fora->addStretch(1);
  auto* linha = new QHBoxLayout;
  linha->addStretch(1);
  linha->addWidget(cartao_);
  linha->addStretch(1);
  fora->addLayout(linha);
  fora->addStretch(1);
  cartao_->setMinimumSize(220, 95);
  auto* l = new QVBoxLayout(cartao_);
  l->setContentsMargins(28, 8, 28, 8);
  texto_ = new QLabel(cartao_);
  texto_->setObjectName(QStringLiteral("txtProcessando"));
  texto_->setTextFormat(Qt::PlainText);
  texto_->setAlignment(Qt::AlignCenter);
  texto_->setStyleSheet(QStringLiteral("font-size: 11pt; font-weight: bold; color: #3C4B58;"));
  l->addWidget(texto_);
  // What a long run reports: how far it is and what it is doing; and the way to stop it.
  barra_ = new QProgressBar(cartao_);
  barra_->setObjectName(QStringLiteral("pbProcessando"));
  // A range of 0 to 1000 turns fractions into steps of 0.001.
  barra_->setRange(0, 1000);
  barra_->setTextVisible(false);
  barra_->setFixedHeight(6);
  barra_->hide();
  detalhe_ = new QLabel(cartao_);
  detalhe_->setObjectName(QStringLiteral("txtProgresso"));
  detalhe_->setTextFormat(Qt::PlainText);
  detalhe_->setAlignment(Qt::AlignCenter);
  detalhe_->setStyleSheet(QStringLiteral("color: #3C4B58;"));
  detalhe_->hide();
  cancelar_ = new QPushButton(QStringLiteral("CANCELAR"), cartao_);
  cancelar_->setObjectName(QStringLiteral("bCancelarCalculo"));
  cancelar_->setCursor(Qt::PointingHandCursor);
  cancelar_->hide();
  connect(cancelar_, &QPushButton::clicked, this, &Processamento::cancelado);
  l->addWidget(barra_);
  l->addWidget(detalhe_);
  l->addWidget(cancelar_, 0, Qt::AlignHCenter);
  tProcessando_ = new QTimer(this);
  tProcessando_->setObjectName(QStringLiteral("tProcessando"));
  // Every 300 ms tick moves the dot line one step.
  tProcessando_->setInterval(300);
  connect(tProcessando_, &QTimer::timeout, this, &Processamento::tProcessandoTimer);
}

void Processamento::Mostra(const QString& texto) {
  // Each Mostra restarts the dot line from its empty step; DefineTexto changes only the base text
  // and leaves the current step.
  base_ = texto;
  passo_ = 0;
  Atualiza();
  Sobreposicao::Mostra();
  tProcessando_->start();
}

void Processamento::DefineTexto(const QString& texto) {
  base_ = texto;
  Atualiza();
}

void Processamento::Esconde() {
  // The cancel button and the progress display are reset, so the next Mostra starts with the plain
  // text only.
  tProcessando_->stop();
  DefineCancelavel(false);
  DefineProgresso(-1, {});
  hide();
}

QString Processamento::Texto() const {
  return texto_->text();
}

void Processamento::DefineCancelavel(bool cancelavel) {
  cancelar_->setVisible(cancelavel);
}

void Processamento::DefineProgresso(double fracao, const QString& detalhe) {
  // A negative fraction hides the bar and leaves its value as it was; other values are clamped, so
  // 0.25 gives 250 and 1.7 gives 1000. An empty detail hides its label.
  barra_->setVisible(fracao >= 0);
  if (fracao >= 0) barra_->setValue(static_cast<int>(std::clamp(fracao, 0.0, 1.0) * 1000));
  detalhe_->setText(detalhe);
  detalhe_->setVisible(!detalhe.isEmpty());
}

QString Processamento::Progresso() const {
  return detalhe_->text();
}

void Processamento::tProcessandoTimer() {
  // The step goes 0 to 1, then 1, 2, 3, 4, 1 again; only Mostra sets it back to 0.
  passo_ = passo_ % 4 + 1;
  Atualiza();
}

void Processamento::Atualiza() {
  static const char* const kLinhas[] = {"", ". ", ". . ", ". . . ", " "};
  QString t = base_;
  // Entry 0 is never used here; at step 2 the text becomes the base text, a blank line and ". . ".
  if (passo_ > 0) t += QStringLiteral("\n\n") + QString::fromLatin1(kLinhas[passo_]);
  texto_->setText(t);
  // The box is at least 95 px high and grows with the text.
  cartao_->setMinimumHeight(std::max(95, texto_->sizeHint().height() + 16));
}

}  // namespace trelix::shell
