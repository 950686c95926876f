// The on/off switch of the panels and settings: a checkable button drawn as a sliding toggle, so
// a switch never looks like a check box.
#pragma once

#include <QAbstractButton>

namespace trelix::shell {

class Chave : public QAbstractButton {
  Q_OBJECT
 public:
  explicit Chave(QWidget* pai = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace trelix::shell
