// Accessible names of the window's own controls.
#include "shell/acessibilidade.h"

#include <QAbstractButton>
#include <QLabel>

#include "shell/lista.h"

namespace trelix::shell {

namespace {
// Also true for empty text: "?" and "" pass, "OK" does not.
bool SoSimbolos(const QString& texto) {
  for (QChar c : texto)
    if (c.isLetterOrNumber()) return false;
  return true;
}
}  // namespace

void NomeiaControles(QWidget* raiz) {
  for (auto* b : raiz->findChildren<QAbstractButton*>()) {
    // A name that is already set is kept. A button with no tip has nothing to be named by.
    if (!b->accessibleName().isEmpty() || b->toolTip().isEmpty()) continue;
    if (SoSimbolos(b->text())) b->setAccessibleName(b->toolTip());
  }
  for (auto* item : raiz->findChildren<ItemDaLista*>()) {
    // Only clickable entries that have a caption label get a name.
    if (!item->clicavel || !item->Legenda()) continue;
    item->setAccessibleName(item->Legenda()->text());
    if (!item->toolTip().isEmpty()) item->setAccessibleDescription(item->toolTip());
  }
}

}  // namespace trelix::shell
