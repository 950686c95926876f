// The editing layer of the window.
#include "shell/edicao_qt.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <climits>

#include "shell/lista.h"

namespace trelix::shell {

namespace {
const QString kNil = QStringLiteral("NIL");
constexpr int kLarguraMinimaDoBalao = 150;
constexpr int kTempoDaDicaDeCampo = 3000;   // the tip as a notice: an edit
constexpr int kTempoDaDicaDeChave = 10000;  // a switch or a check box

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Keys that change the text of an edit (the blank put in on entering gives way to them).
bool AlteraOTexto(const QKeyEvent* k) {
  if (k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Cut)) return true;
  if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) return true;
  if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString t = k->text();
  return !t.isEmpty() && t.at(0).isPrint();
}
}  // namespace

// ---------------------------------------------------------------- callout

BalaoDeDica::BalaoDeDica(QWidget* pai) : QWidget(pai) {
  setObjectName(QStringLiteral("pDica"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
  texto_ = new QLabel(this);
  texto_->setObjectName(QStringLiteral("txtDica"));
  texto_->setTextFormat(Qt::PlainText);
  texto_->setWordWrap(true);
  texto_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  texto_->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
  hide();
}

QString BalaoDeDica::Texto() const { return texto_->text(); }

void BalaoDeDica::DefineTexto(const QString& texto, int largura) {
  // The text wraps at the callout's width less 16 and the callout then hugs it: 4 px around the
  // text, the pointer on the right.
  const QFontMetrics fm(texto_->font());
  const QRect r =
      fm.boundingRect(QRect(0, 0, std::max(1, largura - 16), 100000), Qt::TextWordWrap, texto);
  const int larguraDoTexto = r.width() + 1, alturaDoTexto = r.height();
  texto_->setText(texto);
  resize(larguraDoTexto + 16, alturaDoTexto + 8);
  texto_->setGeometry((width() - larguraDoTexto) / 2 - 4, 4, larguraDoTexto, alturaDoTexto);
}

int BalaoDeDica::Posiciona(int direita, int centro) {
  int y = centro - height() / 2;
  if (QWidget* pai = parentWidget()) y = std::clamp(y, 0, std::max(0, pai->height() - height()));
  move(direita - width(), y);
  alvoY_ = std::clamp(centro - y, 8, std::max(8, height() - 8));
  update();
  return y;
}

void BalaoDeDica::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF corpo(0, 0, width() - kPonteiro, height());
  QPainterPath caminho;
  caminho.addRoundedRect(corpo, 5, 5);
  QPainterPath ponta;
  ponta.moveTo(corpo.right() - 1, alvoY_ - 6);
  ponta.lineTo(width(), alvoY_);
  ponta.lineTo(corpo.right() - 1, alvoY_ + 6);
  ponta.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(kCor);
  p.drawPath(caminho.united(ponta));
}

// ---------------------------------------------------------------- layer

CamadaDeEdicao::CamadaDeEdicao(QWidget* area, Servicos servicos, QObject* pai)
    : QObject(pai), area_(area), s_(std::move(servicos)) {
  pDica_ = new BalaoDeDica(area);
  tDica_ = new QTimer(this);
  tDica_->setObjectName(QStringLiteral("tDica"));
  tDica_->setInterval(500);
  connect(tDica_, &QTimer::timeout, this, &CamadaDeEdicao::tDicaTimer);
  tPosicDica_ = new QTimer(this);
  tPosicDica_->setObjectName(QStringLiteral("tPosicDica"));
  tPosicDica_->setInterval(250);
  connect(tPosicDica_, &QTimer::timeout, this, &CamadaDeEdicao::tPosicDicaTimer);
}

void CamadaDeEdicao::Instala(QWidget* w) {
  w->installEventFilter(this);
  ordem_.emplace_back(w);
}

void CamadaDeEdicao::RegistraCampoNumerico(QLineEdit* e) {
  Instala(e);
  e->setProperty("campoNumerico", true);
  connect(e, &QLineEdit::textChanged, e, [e](const QString& texto) {
    const QString filtrado = Q(FiltroNumerico(texto.toStdString()));
    if (filtrado == texto) return;
    // The caret stays after the characters kept before it.
    const int caret = static_cast<int>(
        Q(FiltroNumerico(texto.left(e->cursorPosition()).toStdString())).size());
    e->setText(filtrado);
    e->setCursorPosition(caret);
  });
}

void CamadaDeEdicao::RegistraCampoDeCabecalho(QLineEdit* e) {
  Instala(e);
  connect(e, &QLineEdit::textChanged, this, [this, e](const QString& texto) {
    const TextoLimitado r = LimitaCampoDeCabecalho(texto.toStdString());
    if (!r.cortado) return;
    e->setText(Q(r.texto));
    Nota n;
    n.Texto = kAvisoCabecalhoLongo;
    n.TipoDaNota = kNotaAviso;
    if (s_.notifica) s_.notifica(n);
  });
}

void CamadaDeEdicao::RegistraCodigoImportar(QLineEdit* e) {
  // Only the double press: no blank, no tip, no Enter order for a code.
  e->setProperty("codigoImportar", true);
  e->installEventFilter(this);
  connect(e, &QLineEdit::textChanged, e, [e](const QString& texto) {
    const QString filtrado = Q(FiltroCodigoImportar(texto.toStdString()));
    if (filtrado != texto) e->setText(filtrado);
  });
}

void CamadaDeEdicao::RegistraChave(QAbstractButton* c) {
  c->installEventFilter(this);
  c->setProperty("chaveComDica", true);
}

void CamadaDeEdicao::RegistraLista(QScrollArea* lista) {
  // The callout does not scroll with the panel: it goes as soon as the field moves.
  connect(lista->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    if (DicaVisivel()) {
      EscondeDica();
      tPosicDica_->stop();
    }
  });
}

bool CamadaDeEdicao::DicaVisivel() const { return pDica_->isVisible(); }

void CamadaDeEdicao::EscondeDica() { pDica_->hide(); }

void CamadaDeEdicao::ReiniciaChaves() { chaveDaDica_ = chaveAnterior_ = kNil; }

int CamadaDeEdicao::CentroDe(QWidget* w) const {
  return w->mapTo(area_, QPoint(0, 0)).y() + w->height() / 2;
}

bool CamadaDeEdicao::eventFilter(QObject* alvo, QEvent* evento) {
  try {
    if (auto* e = qobject_cast<QLineEdit*>(alvo)) {
      const bool codigo = e->property("codigoImportar").toBool();
      switch (evento->type()) {
        case QEvent::FocusIn:
          if (!codigo) eAuxEnter(e);
          break;
        case QEvent::FocusOut:
          if (!codigo) eAuxExit(e);
          break;
        case QEvent::KeyPress: {
          auto* k = static_cast<QKeyEvent*>(evento);
          if (!codigo && eAuxKeyDown(e, k->key(), k->modifiers())) return true;
          if (campoComBranco_ == e && AlteraOTexto(k)) {
            campoComBranco_ = nullptr;
            e->clear();
          }
          // A comma typed as the decimal point goes in as "." through the edit itself, so the
          // field's undo history stays (rewriting the text afterwards would wipe it).
          if (k->text() == QStringLiteral(",") && e->property("campoNumerico").toBool()) {
            e->insert(QStringLiteral("."));
            return true;
          }
          break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
          if (static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) eAuxMouseDown(e);
          break;
        default:
          break;
      }
    } else if (auto* c = qobject_cast<QAbstractButton*>(alvo)) {
      if (evento->type() == QEvent::MouseButtonPress) sAuxMouseDown(c);
      if (evento->type() == QEvent::Leave) sAuxMouseLeave();
    }
  } catch (...) {
    tPosicDica_->stop();  // the window stays usable whatever a handler met
  }
  return QObject::eventFilter(alvo, evento);
}

void CamadaDeEdicao::eAuxEnter(QLineEdit* e) {
  // A tip still on screen belongs to another control (a switch pressed a moment ago).
  EscondeDica();
  campoAtual_ = e;
  // Enter moves the focus by hand, which scrolls nothing: bring a field below (or above) the
  // visible part of its list into view before its tip is placed beside it.
  for (QWidget* w = e->parentWidget(); w; w = w->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(w)) {
      // The whole field, not only its caret (what QScrollArea::ensureWidgetVisible keeps).
      auto traz = [area](QWidget* campo) {
        constexpr int kMargem = 16;
        const QRect r(campo->mapTo(area->viewport(), QPoint(0, 0)), campo->size());
        QScrollBar* barra = area->verticalScrollBar();
        const int altura = area->viewport()->height();
        if (r.bottom() + kMargem > altura)
          barra->setValue(barra->value() + r.bottom() + kMargem - altura);
        else if (r.top() < kMargem)
          barra->setValue(barra->value() + r.top() - kMargem);
      };
      traz(e);
      // Again once the list has laid out what entering the field changed (a row shown).
      QTimer::singleShot(0, area, [traz, campo = QPointer<QLineEdit>(e)] {
        if (campo && campo->hasFocus()) traz(campo);
      });
      break;
    }
  e->deselect();
  // An empty field gets a blank; a numeric field's filter takes it out again at once.
  if (e->text().isEmpty()) {
    e->setText(QStringLiteral(" "));
    if (e->text() == QStringLiteral(" ")) campoComBranco_ = e;
  }
  chaveDaDica_ = e->objectName();
  chaveAnterior_ = kNil;
  tDica_->start();
}

void CamadaDeEdicao::eAuxExit(QLineEdit* e) {
  EscondeDica();
  // An empty field stays empty: the blank it got on entering goes.
  if (campoComBranco_ == e) {
    campoComBranco_ = nullptr;
    if (e->text() == QStringLiteral(" ")) e->clear();
  }
  tDica_->stop();
  if (campoAtual_ == e) campoAtual_ = nullptr;
  ReiniciaChaves();
  ultimaPosicaoDaDica_ = INT_MIN;
  tPosicDica_->stop();
}

bool CamadaDeEdicao::eAuxKeyDown(QLineEdit* e, int tecla, Qt::KeyboardModifiers mods) {
  const int ordem = e->property("helpContext").toInt();
  const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
  // Tab acts as Enter on the fields that have a place in the order; elsewhere it keeps its
  // usual meaning, so the header fields and Shift+Tab still walk the focus chain.
  const bool tab = tecla == Qt::Key_Tab && !(mods & Qt::ShiftModifier) && ordem > 0;
  if (!enter && !tab) return false;
  DoTabHandlingXE(e, ordem);
  return true;
}

void CamadaDeEdicao::eAuxMouseDown(QLineEdit* e) {
  const std::int64_t agora = s_.relogio ? s_.relogio() : 0;
  // A press on another field starts over: two quick presses empty a field only when both are
  // on it.
  if (ultimoToque_ != e) {
    toqueDuplo_ = RegraDeToqueDuplo{};
    ultimoToque_ = e;
  }
  if (toqueDuplo_.Toque(agora)) {
    campoComBranco_ = nullptr;
    e->clear();
  }
}

void CamadaDeEdicao::sAuxMouseDown(QAbstractButton* c) { ExibeDica(c->objectName()); }

void CamadaDeEdicao::sAuxMouseLeave() {
  EscondeDica();
  tDica_->stop();
  ReiniciaChaves();
}

void CamadaDeEdicao::FormMouseWheel() {
  EscondeDica();
  tDica_->stop();
  ReiniciaChaves();
}

void CamadaDeEdicao::DoTabHandlingXE(QWidget* comp, int tabOrder) {
  std::vector<CampoNaOrdem> campos;
  std::vector<QWidget*> controles;
  for (const QPointer<QWidget>& w : ordem_) {
    if (!w) continue;
    campos.push_back({w->property("helpContext").toInt(), w->isVisible() && w->isEnabled()});
    controles.push_back(w);
  }
  const int focado = comp ? comp->property("helpContext").toInt() : tabOrder;
  if (auto i = ProximoCampo(campos, tabOrder, focado)) {
    // Not as a Tab: a line edit focused by Tab selects all its text, and a field is entered
    // with nothing selected.
    controles[*i]->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (comp) comp->clearFocus();
}

void CamadaDeEdicao::tDicaTimer() {
  if (DicaVisivel() || chaveDaDica_ == kNil) {
    tDica_->stop();
    return;
  }
  if (chaveAnterior_ != chaveDaDica_) {
    chaveAnterior_ = chaveDaDica_;
    return;
  }
  tDica_->stop();
  ExibeDica(chaveDaDica_);
}

void CamadaDeEdicao::ExibeDica(QString NomeDoEdit) {
  if (!s_.dicasLigadas || !s_.dicasLigadas() || DicaVisivel()) {
    ReiniciaChaves();
    return;
  }
  // Only edits, switches and check boxes show a tip.
  QWidget* controle = nullptr;
  for (QWidget* w : area_->window()->findChildren<QWidget*>(NomeDoEdit)) {
    if ((qobject_cast<QLineEdit*>(w) && !w->property("codigoImportar").toBool()) ||
        w->property("chaveComDica").toBool()) {
      controle = w;
      break;
    }
  }
  ReiniciaChaves();
  if (!controle || !controle->isVisible()) return;
  const auto* item = qobject_cast<ItemDaLista*>(controle->parentWidget());
  const std::string legenda =
      item && item->Legenda() ? item->Legenda()->text().toStdString() : std::string();
  const auto dica = dicas_.DicaComUnidade(NomeDoEdit.toStdString(), legenda);
  if (!dica) return;
  const QString texto = Q(*dica);

  const int espaco = controle->mapTo(area_, QPoint(0, 0)).x();
  const int largura = std::min(espaco - 4, static_cast<int>(espaco * 0.99) - 4);
  const bool edit = qobject_cast<QLineEdit*>(controle) != nullptr;
  if (largura >= kLarguraMinimaDoBalao) {
    pDica_->DefineTexto(texto, largura);
    pDica_->Posiciona(espaco, CentroDe(controle));
    pDica_->show();
    pDica_->raise();
  } else {
    // No room for the callout left of the control: the tip goes to the notice strip.
    if (s_.limpaNotas) s_.limpaNotas();
    Nota n;
    n.Texto = texto.toStdString();
    n.TipoDaNota = kNotaNeutra;
    n.TempoParaAutoFechar = edit ? kTempoDaDicaDeCampo : kTempoDaDicaDeChave;
    if (s_.notifica) s_.notifica(n);
  }
  ultimaPosicaoDaDica_ = INT_MIN;
  tPosicDica_->start();
}

void CamadaDeEdicao::tPosicDicaTimer() {
  try {
    QLineEdit* e = campoAtual_;
    if (!e || !DicaVisivel()) {
      tPosicDica_->stop();
      return;
    }
    const QPoint p = e->mapTo(area_, QPoint(0, 0));
    pDica_->move(p.x() - pDica_->width(), pDica_->y());
    const int posicao = CentroDe(e);
    if (ultimaPosicaoDaDica_ != INT_MIN && std::abs(posicao - ultimaPosicaoDaDica_) > 1) {
      // The field moved (the panel scrolled or was laid out again): the callout would point at
      // nothing.
      EscondeDica();
      tPosicDica_->stop();
      return;
    }
    ultimaPosicaoDaDica_ = posicao;
  } catch (...) {
    tPosicDica_->stop();
  }
}

}  // namespace trelix::shell
