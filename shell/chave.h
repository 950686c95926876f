// The on/off switch and the combo box of the panels and settings: a checkable button drawn as a sliding toggle, so
// a switch never looks like a check box.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QSpinBox>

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

// A combo box whose drop-down chevron is drawn here, so it looks the same under any style sheet.
class CaixaDeSelecao : public QComboBox {
  Q_OBJECT
 public:
  explicit CaixaDeSelecao(QWidget* pai = nullptr) : QComboBox(pai) {}

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// A number box whose step arrows are drawn here: the style sheet sizes the buttons, the
// chevrons are painted whole at any size and scale.
class CaixaNumerica : public QSpinBox {
  Q_OBJECT
 public:
  explicit CaixaNumerica(QWidget* pai = nullptr) : QSpinBox(pai) {}

 protected:
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace trelix::shell
