// A tab control: one header bar (left corner, tabs, right corner) over a stack of pages. Built
// from a plain QTabBar so the header reads as one clean toolbar at every width.
#pragma once

#include <QWidget>

class QHBoxLayout;
class QStackedWidget;
class QTabBar;

namespace trelix::shell {

class Abas : public QWidget {
  Q_OBJECT
 public:
  explicit Abas(const QString& nome, QWidget* pai = nullptr);

  int addTab(QWidget* pagina, const QString& legenda);
  void setCornerWidget(QWidget* w, Qt::Corner canto);
  int currentIndex() const;
  void setCurrentIndex(int indice);
  QWidget* currentWidget() const;
  QWidget* widget(int indice) const;
  QString tabText(int indice) const;
  int count() const;
  // A hidden tab keeps its page and index; selecting it is not possible until it shows again.
  void setTabVisible(int indice, bool visivel);
  bool isTabVisible(int indice) const;
  QTabBar* tabBar() const { return barraDeAbas_; }

 signals:
  void currentChanged(int indice);
  void tabBarClicked(int indice);
  // A press on the header outside the tabs and the corner buttons (a label, the empty bar).
  void cabecalhoPressionado();

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  QWidget* cabecalho_;
  QHBoxLayout* layoutDoCabecalho_;
  QTabBar* barraDeAbas_;
  QStackedWidget* paginas_;
};

}  // namespace trelix::shell
