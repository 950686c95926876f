// The tab control.
#include "shell/abas.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace trelix::shell {

// The header is a row: the tab bar aligned to the bottom, then a stretch that pushes later widgets
// to the right. The stack of pages sits below it and takes all the extra height. A tab index and a
// page index match only because addTab adds to both.
Abas::Abas(const QString& nome, QWidget* pai) : QWidget(pai) {
  setObjectName(nome);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  cabecalho_ = new QWidget(this);
  cabecalho_->setObjectName(QStringLiteral("cabecalhoDasAbas"));
  cabecalho_->setAttribute(Qt::WA_StyledBackground);
  // Lets eventFilter see presses on the header itself, and presses that a child ignores (a label)
  // once they propagate to the header.
  cabecalho_->installEventFilter(this);
  layoutDoCabecalho_ = new QHBoxLayout(cabecalho_);
  layoutDoCabecalho_->setContentsMargins(0, 0, 0, 0);
  layoutDoCabecalho_->setSpacing(0);
  barraDeAbas_ = new QTabBar(cabecalho_);
  barraDeAbas_->setDrawBase(false);
  barraDeAbas_->setExpanding(false);
  barraDeAbas_->setDocumentMode(true);
  barraDeAbas_->setUsesScrollButtons(true);
  layoutDoCabecalho_->addWidget(barraDeAbas_, 0, Qt::AlignBottom);
  layoutDoCabecalho_->addStretch(1);
  paginas_ = new QStackedWidget(this);
  l->addWidget(cabecalho_);
  l->addWidget(paginas_, 1);
  connect(barraDeAbas_, &QTabBar::currentChanged, this, [this](int i) {
    // The bar drives the stack. An index of -1 or one without a page leaves the page as it is, but
    // the signal is still emitted.
    if (i >= 0 && i < paginas_->count()) paginas_->setCurrentIndex(i);
    emit currentChanged(i);
  });
  connect(barraDeAbas_, &QTabBar::tabBarClicked, this, &Abas::tabBarClicked);
}

int Abas::addTab(QWidget* pagina, const QString& legenda) {
  paginas_->addWidget(pagina);
  // The index comes from the bar; it equals the page's index in the stack while pages are added
  // only here.
  return barraDeAbas_->addTab(legenda);
}

void Abas::setCornerWidget(QWidget* w, Qt::Corner canto) {
  // The top-left corner goes before the tab bar. Any other corner is appended after the stretch,
  // at the right edge.
  if (canto == Qt::TopLeftCorner)
    layoutDoCabecalho_->insertWidget(0, w);
  else
    layoutDoCabecalho_->addWidget(w);
}

bool Abas::eventFilter(QObject* alvo, QEvent* evento) {
  if (alvo == cabecalho_ && evento->type() == QEvent::MouseButtonPress) emit cabecalhoPressionado();
  return QWidget::eventFilter(alvo, evento);
}

int Abas::currentIndex() const { return barraDeAbas_->currentIndex(); }
void Abas::setCurrentIndex(int indice) { barraDeAbas_->setCurrentIndex(indice); }
QWidget* Abas::currentWidget() const { return paginas_->currentWidget(); }
QWidget* Abas::widget(int indice) const { return paginas_->widget(indice); }
QString Abas::tabText(int indice) const { return barraDeAbas_->tabText(indice); }
int Abas::count() const { return barraDeAbas_->count(); }
void Abas::setTabVisible(int indice, bool visivel) {
  // Skips the relayout when the state is unchanged.
  if (barraDeAbas_->isTabVisible(indice) == visivel) return;
  barraDeAbas_->setTabVisible(indice, visivel);
  // The bar's size hint changed: without a new layout pass the new tabs would scroll.
  barraDeAbas_->updateGeometry();
  layoutDoCabecalho_->invalidate();
}
bool Abas::isTabVisible(int indice) const { return barraDeAbas_->isTabVisible(indice); }

}  // namespace trelix::shell
