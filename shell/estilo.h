// The look of the window: one palette of colours, the application font and the style sheet.
#pragma once

#include <QColor>
#include <QString>

class QApplication;

namespace trelix::shell {

namespace cores {
inline const QColor kDestaque{0x1F, 0x6F, 0xB2};  // primary actions, selection
inline const QColor kFundo{0xF3, 0xF5, 0xF7};     // window background
inline const QColor kTexto{0x1F, 0x2A, 0x33};
inline const QColor kTextoSuave{0x5F, 0x6E, 0x7C};
inline const QColor kBorda{0xE1, 0xE6, 0xEB};
}  // namespace cores

QString FolhaDeEstilo();
// DejaVu Sans at 10 pt, the style sheet and a light palette, whatever the desktop theme is.
void AplicaEstilo(QApplication& app);
// The same in two steps. A style sheet in force while the window is built makes Qt polish every
// subtree again each time it is put into its parent (the window is built bottom-up, several
// levels deep): most of the start-up time. Set once the window exists, the sheet polishes the
// widgets already polished once, and the others when they are first shown.
void AplicaEstiloSemFolha(QApplication& app);
void AplicaFolhaDeEstilo(QApplication& app);

}  // namespace trelix::shell
