// A list box of the window: a scrolling column of items (group headers, input rows, menu entries)
// with the stretching layout of the panels (items grow to fill the list, or keep their base height
// and the list scrolls) and drag scrolling that tells a drag (more than 5 px) from a click.
#pragma once

#include <QFrame>
#include <QPoint>
#include <QScrollArea>

class QLabel;
class QVBoxLayout;

namespace trelix::shell {

inline constexpr int kAlturaDoCabecalho = 30;
inline constexpr int kAlturaBaseDoItem = 39;
inline constexpr int kLimiteDeArraste = 5;  // px of pointer travel that turn a press into a drag
// Rows stop growing here: on a large screen a short panel keeps readable rows instead of bands.
inline constexpr int kAlturaMaximaDoItem = 60;

class ItemDaLista : public QFrame {
  Q_OBJECT
 public:
  explicit ItemDaLista(bool cabecalho, QWidget* pai = nullptr);

  bool Cabecalho() const { return cabecalho_; }
  // Negative: a fixed height of -tag (items that are not inputs); otherwise the item stretches.
  int tagDoItem = 0;
  // -1 marks the criteria rows, hidden until "Exibir critérios" is on.
  int helpContext = 0;
  // Hidden by the panel (criteria) rather than by the list's own layout.
  bool oculto = false;
  // A click on it is reported by the list (menu entries).
  bool clicavel = false;

  QLabel* Legenda() const { return legenda_; }
  void DefineLegenda(QLabel* l) { legenda_ = l; }
  QWidget* Controle() const { return controle_; }
  void DefineControle(QWidget* c) { controle_ = c; }

 private:
  bool cabecalho_;
  QLabel* legenda_ = nullptr;
  QWidget* controle_ = nullptr;
};

class ListaDeItens : public QScrollArea {
  Q_OBJECT
 public:
  // `larguraMaxima` keeps forms readable on wide screens (0: use the whole width).
  ListaDeItens(const QString& nome, int larguraMaxima, int alturaNaMudancaDeTamanho,
               QWidget* pai = nullptr);

  ItemDaLista* AdicionaCabecalho(const QString& legenda);
  // A row with the caption at the left and the control at the right.
  ItemDaLista* AdicionaLinha(const QString& legenda, QWidget* controle);
  // A row whose content is laid out by the caller.
  ItemDaLista* AdicionaItem(ItemDaLista* item);

  QList<ItemDaLista*> Itens() const;  // in display order
  int Posicao(const ItemDaLista* item) const;
  void MoveParaPosicao(ItemDaLista* item, int posicao);

  // The stretching layout: base height `hItem` (0: 39); header items 30; items with a negative
  // tag -tag; hidden items 0; when everything fits, the other items share the free height.
  void Organiza(int hItem = 0);
  // Lays the items out again after one of them changed its own height (a grid that grew or
  // shrank), keeping the other rows as tall as they are: what the user just pressed stays under
  // the pointer, and the list scrolls if it no longer fits.
  void OrganizaMantendoAsLinhas();
  // Shows or hides the items whose helpContext is `helpContext`, then re-lays the list.
  void AjustaVisibilidadeDeItens(bool exibir, int helpContext, bool organizarAgora);

  bool Arrastando() const { return arrastando_; }

 signals:
  void itemAcionado(trelix::shell::ItemDaLista* item);
  // The pointer went down on an item, before knowing whether it is a click or a drag.
  void itemPressionado();

 protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  // Re-lays the items when the list's height changes. Only the height counts: the width also
  // changes when the scroll bar appears, and re-laying then would undo the base height the panel
  // was just given.
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void Instala(ItemDaLista* item);
  // Arrows, Home and End move between the entries that can be clicked; Enter or Space opens one.
  bool TeclaNoItem(ItemDaLista* item, int tecla);

  QWidget* coluna_;
  QVBoxLayout* layout_;
  int alturaNaMudancaDeTamanho_;
  int ultimaUnidade_ = 0;  // the height of a plain row at the last layout
  bool pressionado_ = false;
  bool arrastando_ = false;
  QPointF inicio_;
  QPointF ultimo_;
};

}  // namespace trelix::shell
