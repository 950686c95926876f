// List boxes: stretching layout and drag scrolling.
#include "shell/lista.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace trelix::shell {

// The "papel" property lets the style sheet tell headers from items. Organiza tests Cabecalho()
// before the tag, so a header gets kAlturaDoCabecalho whatever its tag says.
ItemDaLista::ItemDaLista(bool cabecalho, QWidget* pai) : QFrame(pai), cabecalho_(cabecalho) {
  setProperty("papel", cabecalho ? "cabecalho" : "item");
  if (cabecalho) tagDoItem = -34;
}

ListaDeItens::ListaDeItens(const QString& nome, int larguraMaxima, int alturaNaMudancaDeTamanho,
                           QWidget* pai)
    : QScrollArea(pai), alturaNaMudancaDeTamanho_(alturaNaMudancaDeTamanho) {
  setObjectName(nome);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);

  auto* conteudo = new QWidget;
  conteudo->setObjectName(QStringLiteral("conteudoDaLista"));
  auto* h = new QHBoxLayout(conteudo);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);
  coluna_ = new QWidget;
  coluna_->setObjectName(QStringLiteral("colunaDaLista"));
  coluna_->setAttribute(Qt::WA_StyledBackground);
  // With a maximum width, the column has stretch 100 against two stretches of 1. It takes nearly
  // all the width up to that maximum and is centred. Without one, it fills the width and its
  // border is removed.
  if (larguraMaxima > 0) {
    coluna_->setMaximumWidth(larguraMaxima);
    h->addStretch(1);
    h->addWidget(coluna_, 100);
    h->addStretch(1);
  } else {
    coluna_->setStyleSheet(QStringLiteral("QWidget#colunaDaLista { border: none; }"));
    h->addWidget(coluna_);
  }
  layout_ = new QVBoxLayout(coluna_);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  // This trailing stretch packs the items at the top. Instala inserts at count() - 1 so the
  // stretch stays last.
  layout_->addStretch(1);
  setWidget(conteudo);
}

void ListaDeItens::Instala(ItemDaLista* item) {
  item->setParent(coluna_);
  item->setAttribute(Qt::WA_StyledBackground);
  // The caption gets the filter too, so a press on its text still feeds the drag and click
  // handling.
  item->installEventFilter(this);
  if (item->Legenda()) item->Legenda()->installEventFilter(this);
  layout_->insertWidget(layout_->count() - 1, item);
}

ItemDaLista* ListaDeItens::AdicionaCabecalho(const QString& legenda) {
  auto* item = new ItemDaLista(true);
  auto* l = new QHBoxLayout(item);
  l->setContentsMargins(16, 0, 16, 2);
  auto* rotulo = new QLabel(legenda.toUpper(), item);
  rotulo->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  l->addWidget(rotulo);
  item->DefineLegenda(rotulo);
  Instala(item);
  return item;
}

ItemDaLista* ListaDeItens::AdicionaLinha(const QString& legenda, QWidget* controle) {
  auto* item = new ItemDaLista(false);
  auto* l = new QHBoxLayout(item);
  l->setContentsMargins(16, 0, 16, 0);
  l->setSpacing(12);
  auto* rotulo = new QLabel(legenda, item);
  rotulo->setObjectName(QStringLiteral("legenda"));
  rotulo->setTextFormat(Qt::PlainText);
  rotulo->setMinimumWidth(40);
  // With an Ignored horizontal policy and stretch 1, a long caption shrinks (down to 40 px)
  // instead of pushing the control off the row.
  rotulo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  l->addWidget(rotulo, 1);
  if (controle) {
    controle->setParent(item);
    l->addWidget(controle, 0, Qt::AlignVCenter | Qt::AlignRight);
  }
  item->DefineLegenda(rotulo);
  item->DefineControle(controle);
  Instala(item);
  return item;
}

ItemDaLista* ListaDeItens::AdicionaItem(ItemDaLista* item) {
  Instala(item);
  return item;
}

QList<ItemDaLista*> ListaDeItens::Itens() const {
  QList<ItemDaLista*> r;
  // Entries with no ItemDaLista, such as the trailing stretch, give null here and are skipped.
  // Positions therefore count items only.
  for (int i = 0; i < layout_->count(); ++i)
    if (auto* item = qobject_cast<ItemDaLista*>(layout_->itemAt(i)->widget())) r.push_back(item);
  return r;
}

int ListaDeItens::Posicao(const ItemDaLista* item) const {
  return Itens().indexOf(item);
}

void ListaDeItens::MoveParaPosicao(ItemDaLista* item, int posicao) {
  // This uses the layout index, which includes the trailing stretch, not the Itens() position. An
  // item that is absent, or already at that index, is left alone.
  const int atual = layout_->indexOf(item);
  if (atual < 0 || atual == posicao) return;
  layout_->removeWidget(item);
  layout_->insertWidget(posicao, item);
}

namespace {
// Organiza's row height that says "the rows keep the height they have".
constexpr int kManterLinhas = -1;
}  // namespace

// Example: viewport 500, two visible headers, one fixed item of 34 and five stretching rows.
// 5*39+60+34=289 fits, so u = max(39, min(60, (500-60-34)/5=81)) = 60. At 300 the rows get 41. At
// 280 nothing fits, u stays 39 and the list scrolls.
void ListaDeItens::Organiza(int hItem) {
  const QList<ItemDaLista*> itens = Itens();
  const int disponivel = viewport()->height();
  int cabecalhos = 0, fixos = 0, outros = 0;
  for (const ItemDaLista* i : itens) {
    if (i->oculto) continue;
    if (i->Cabecalho())
      ++cabecalhos;
    else if (i->tagDoItem < 0)
      fixos += -i->tagDoItem;
    else
      ++outros;
  }
  int u = hItem != 0 ? hItem : kAlturaBaseDoItem;
  if (hItem == kManterLinhas) {
    // Before the first layout there is no stored unit, so the base height of 39 is used.
    u = ultimaUnidade_ > 0 ? ultimaUnidade_ : kAlturaBaseDoItem;
  } else if (outros > 0 && outros * u + kAlturaDoCabecalho * cabecalhos + fixos <= disponivel) {
    u = std::max(u, std::min(kAlturaMaximaDoItem,
                             (disponivel - kAlturaDoCabecalho * cabecalhos - fixos) / outros));
  }
  ultimaUnidade_ = u;

  ItemDaLista* ultimo = nullptr;
  for (ItemDaLista* i : itens)
    if (!i->oculto) ultimo = i;
  for (ItemDaLista* i : itens) {
    if (i->oculto) {
      // Hidden items are only hidden, not sized. The show() below brings back the ones
      // AjustaVisibilidadeDeItens made visible again.
      i->hide();
      continue;
    }
    int altura = i->Cabecalho() ? kAlturaDoCabecalho : i->tagDoItem < 0 ? -i->tagDoItem : u;
    // The last visible item, when it stretches, is 2 px shorter than the others: with u = 41 it
    // gets 39.
    if (i == ultimo && !i->Cabecalho() && i->tagDoItem >= 0) altura = u - 2;
    i->setFixedHeight(std::max(altura, 0));
    i->show();
  }
}

void ListaDeItens::OrganizaMantendoAsLinhas() {
  Organiza(kManterLinhas);
}

void ListaDeItens::AjustaVisibilidadeDeItens(bool exibir, int helpContext, bool organizarAgora) {
  for (ItemDaLista* i : Itens())
    if (i->helpContext == helpContext) i->oculto = !exibir;
  // Passing false lets the caller change several groups before one layout. Organiza(0) goes back
  // to the base height of 39 rather than keeping the current rows.
  if (organizarAgora) Organiza(0);
}

void ListaDeItens::resizeEvent(QResizeEvent* evento) {
  QScrollArea::resizeEvent(evento);
  if (evento->size().height() != evento->oldSize().height()) Organiza(alturaNaMudancaDeTamanho_);
}

// Enter and Space are consumed even on a disabled item, but only an enabled one is reported.
// Example with reachable entries [A, B, C]: Down from C stays on C because of the clamp, and End
// goes to C. If the item is not among them, indexOf gives -1, so Down lands on A.
bool ListaDeItens::TeclaNoItem(ItemDaLista* item, int tecla) {
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space) {
    if (item->isEnabled()) emit itemAcionado(item);
    return true;
  }
  const bool proximo = tecla == Qt::Key_Down || tecla == Qt::Key_End;
  const bool extremo = tecla == Qt::Key_Home || tecla == Qt::Key_End;
  if (!proximo && tecla != Qt::Key_Up && tecla != Qt::Key_Home) return false;
  // The entries a keyboard can reach, in display order.
  QList<ItemDaLista*> alcancaveis;
  for (ItemDaLista* i : Itens())
    if (i->clicavel && i->isEnabled() && !i->oculto && i->focusPolicy() != Qt::NoFocus)
      alcancaveis.push_back(i);
  // With nothing reachable, the arrow key is still consumed.
  if (alcancaveis.isEmpty()) return true;
  qsizetype k = alcancaveis.indexOf(item);
  if (extremo)
    k = proximo ? alcancaveis.size() - 1 : 0;
  else
    k = std::clamp<qsizetype>(k + (proximo ? 1 : -1), 0, alcancaveis.size() - 1);
  alcancaveis[k]->setFocus(Qt::TabFocusReason);
  ensureWidgetVisible(alcancaveis[k], 0, 0);
  return true;
}

bool ListaDeItens::eventFilter(QObject* alvo, QEvent* evento) {
  switch (evento->type()) {
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(evento);
      if (m->button() != Qt::LeftButton) break;
      pressionado_ = true;
      arrastando_ = false;
      inicio_ = ultimo_ = m->globalPosition();
      emit itemPressionado();
      // The press is consumed when its target is an item or a label.
      return alvo->inherits("trelix::shell::ItemDaLista") || qobject_cast<QLabel*>(alvo);
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(evento);
      if (!pressionado_ || !(m->buttons() & Qt::LeftButton)) break;
      const QPointF p = m->globalPosition();
      // Dragging begins after more than 5 px of vertical travel from the press. Each move then
      // scrolls against the pointer: moving 10 px down lowers the scroll value by 10, so the
      // content follows the pointer.
      if (!arrastando_ && std::abs(p.y() - inicio_.y()) > kLimiteDeArraste) arrastando_ = true;
      if (arrastando_) {
        QScrollBar* barra = verticalScrollBar();
        barra->setValue(barra->value() - static_cast<int>(p.y() - ultimo_.y()));
      }
      ultimo_ = p;
      return arrastando_;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(evento);
      if (m->button() != Qt::LeftButton || !pressionado_) break;
      // A release counts as a click only when no drag happened. When the target is the caption,
      // its parent item is used.
      const bool clique = !arrastando_;
      pressionado_ = arrastando_ = false;
      ItemDaLista* item = qobject_cast<ItemDaLista*>(alvo);
      if (!item) item = qobject_cast<ItemDaLista*>(static_cast<QWidget*>(alvo)->parentWidget());
      if (clique && item && item->clicavel && item->isEnabled()) {
        emit itemAcionado(item);
        return true;
      }
      break;
    }
    case QEvent::Leave:
      // Leaving the widget ends the press, so a drag cannot carry on and no click is reported on a
      // later release.
      pressionado_ = arrastando_ = false;
      break;
    case QEvent::KeyPress:
      // Keys are handled only on clickable items. Every other key goes on to the base filter.
      if (auto* item = qobject_cast<ItemDaLista*>(alvo); item && item->clicavel)
        return TeclaNoItem(item, static_cast<QKeyEvent*>(evento)->key());
      break;
    default:
      break;
  }
  return QScrollArea::eventFilter(alvo, evento);
}

}  // namespace trelix::shell
