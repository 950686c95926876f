// Solution cards: one per alternative of a design search, coloured from the most economical
// (green) to the least (red), with its section drawn to scale. "Detalhes" opens the rest of its
// detail and its interaction diagram, which the pointer explores. The cards take as many
// columns as the width holds and are re-laid when it changes.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/resultado.h"

class QFrame;
class QGridLayout;

namespace trelix::shell {

// Colour of a solution card: from green (most economical) to red (least); grey when it does
// not meet the design.
QColor CorDaSolucao(const Solucao& s);

// Columns of cards in a width: as many cards of at least kLarguraMinimaDoCartao as fit, at least
// one, never more than there are cards.
inline constexpr int kLarguraMinimaDoCartao = 360;
inline constexpr int kEspacoEntreCartoes = 12;
int ColunasDosCartoes(int largura, int quantos);

// The card of a solution, whose widgets are named after `nome`; `secao` is its section drawing,
// if any.
// `compartilhar`, when given, is the export button of its detail.
QFrame* CriaCartao(const Solucao& s, const Desenho* secao, const QString& nome,
                   std::function<void()> compartilhar = {});

class GradeDeCartoes : public QWidget {
  Q_OBJECT
 public:
  explicit GradeDeCartoes(QWidget* pai = nullptr);
  void Adiciona(QWidget* cartao);
  int Colunas() const { return colunas_; }
  // One column's width: the grid re-lays itself into fewer columns instead of growing wider.
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Rearranja(int colunas);
  QGridLayout* grade_;
  std::vector<QWidget*> cartoes_;
  int colunas_ = 0;
};

}  // namespace trelix::shell
