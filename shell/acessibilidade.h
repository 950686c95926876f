// Names for screen readers where a control's own text says nothing: a button drawn as a symbol
// ("?", "←", "⋮") is announced by its tip, an entry of the module menu by its caption, with the
// module's title (or "Em desenvolvimento") as the description. Panel rows get theirs from the
// panel declaration when they are built (painel_qt).
#pragma once

class QWidget;

namespace trelix::shell {

void NomeiaControles(QWidget* raiz);

}  // namespace trelix::shell
