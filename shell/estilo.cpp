// The look of the window.
#include "shell/estilo.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace trelix::shell {

// Returns the application style sheet as one raw literal. Selectors with `#name` match a widget's
// objectName, and `[papel="..."]` matches a dynamic property. Qt evaluates property selectors when
// it polishes a widget, so the property must be set before the widget is polished; a later change
// takes effect only after the widget is polished again. Several hex colours here repeat the
// `cores::` constants (for example #1F6FB2 is kDestaque and #F3F5F7 is kFundo). The sheet does not
// read those constants, so a change to one must be copied into the other by hand.
QString FolhaDeEstilo() {
  // Inside the sheet, the spin box's right padding of 24 px leaves room for its 22 px buttons. The
  // combo box's right padding matches its 26 px drop-down. The arrow subcontrols get no image and
  // zero size, so no arrow glyph is drawn.
  return QStringLiteral(R"(
QWidget { color: #1F2A33; }
QMainWindow, QStackedWidget#pilha { background: #F3F5F7; }
QMenuBar { background: #FFFFFF; border-bottom: 1px solid #E1E6EB; }
QMenuBar::item { padding: 4px 10px; background: transparent; }
QMenuBar::item:selected { background: #E6EEF6; border-radius: 3px; }
QMenu { background: #FFFFFF; border: 1px solid #C9D1D9; padding: 4px 0; }
QMenu::item { padding: 5px 28px 5px 18px; }
QMenu::item:selected { background: #E6EEF6; color: #1F2A33; }
QMenu::item:disabled { color: #A3ADB7; }
QMenu::separator { height: 1px; background: #E1E6EB; margin: 4px 8px; }

QWidget#cabecalhoDasAbas { background: #FFFFFF; border-bottom: 1px solid #DCE2E8; }
QTabBar { background: transparent; }
QTabBar::tab { background: transparent; color: #5F6E7C; font-weight: bold; padding: 10px 18px 8px 18px;
  border: none; border-bottom: 3px solid transparent; }
QTabBar::tab:hover { color: #1F2A33; }
QTabBar::tab:selected { color: #1F6FB2; border-bottom: 3px solid #1F6FB2; }
QTabBar::tab:disabled { color: #A3ADB7; }
QWidget#cantoDaAba { background: transparent; }
QLabel#marca { font-size: 13pt; font-weight: bold; color: #1F6FB2; padding: 0 14px 0 12px; }
QLabel#tituloDoModulo { font-size: 11pt; font-weight: bold; color: #1F2A33; padding: 0 12px 0 2px; }

QScrollArea { border: none; background: #F3F5F7; }
QWidget#conteudoDaLista { background: #F3F5F7; }
QWidget#colunaDaLista { background: transparent; }
QFrame[papel="item"] { background: #FFFFFF; border: 1px solid #E4E8EC; border-top: none; }
QFrame[papel="cabecalho"] { background: #F7F9FA; border: 1px solid #E1E6EB; border-top: none; }
QFrame[papel="cabecalho"] QLabel { color: #1F6FB2; font-size: 9pt; font-weight: bold; }
QFrame[papel="itemMenu"] { background: #FFFFFF; border: 1px solid #E4E8EC; border-top: none; }
QFrame[papel="itemMenu"]:hover { background: #EAF2FA; }
QFrame[papel="itemMenu"]:focus { background: #EAF2FA; border-left: 3px solid #1F6FB2; }
QFrame[papel="itemMenu"]:disabled { background: #FAFBFC; }
QLabel[papel="siglaMenu"] { background: #1F6FB2; color: #FFFFFF; border-radius: 4px; font-size: 8pt; font-weight: bold; }
QLabel[papel="siglaMenu"]:disabled { background: #C3CBD3; }
QLabel[papel="legendaMenu"] { font-size: 11pt; }
QLabel[papel="legendaMenu"]:disabled { color: #98A3AE; }
QLabel[papel="notaMenu"] { color: #98A3AE; font-size: 8pt; font-style: italic; }
QLabel[papel="setaMenu"] { color: #98A3AE; font-size: 14pt; }

QLineEdit, QComboBox, QSpinBox { background: #FFFFFF; border: 1px solid #C3CCD5; border-radius: 4px;
  padding: 3px 8px; min-height: 20px; selection-background-color: #1F6FB2; }
QLineEdit:focus, QComboBox:focus, QSpinBox:focus { border: 1px solid #1F6FB2; }
QSpinBox { padding-right: 24px; }
QSpinBox::up-button, QSpinBox::down-button { subcontrol-origin: border; width: 22px;
  border: none; border-left: 1px solid #DCE2E8; background: transparent; margin: 1px 1px 1px 0; }
QSpinBox::up-button { subcontrol-position: top right; }
QSpinBox::down-button { subcontrol-position: bottom right; }
QSpinBox::up-button:hover, QSpinBox::down-button:hover { background: #E6EEF6; }
QSpinBox::up-arrow, QSpinBox::down-arrow { image: none; width: 0; height: 0; }
QPlainTextEdit#eNotas { background: #FFFFFF; border: 1px solid #C3CCD5; border-radius: 4px; padding: 2px 4px; }
QPlainTextEdit#eNotas:focus { border: 1px solid #1F6FB2; }
QLineEdit:disabled, QComboBox:disabled { background: #F3F5F7; color: #98A3AE; }
QComboBox { padding-right: 26px; }
QComboBox::drop-down { border: none; width: 26px; }
QComboBox::down-arrow { image: none; width: 0; height: 0; }
QComboBox QAbstractItemView { border: 1px solid #C3CCD5; selection-background-color: #E6EEF6;
  selection-color: #1F2A33; outline: none; }

QPushButton { background: #FFFFFF; border: 1px solid #C3CCD5; border-radius: 4px; padding: 5px 14px;
  font-weight: bold; color: #1F2A33; }
QPushButton:hover { background: #EEF3F8; border-color: #9FB0C1; }
QPushButton:pressed { background: #E0E8F0; }
QPushButton:disabled { color: #A3ADB7; border-color: #DDE2E7; background: #F7F8F9; }
QPushButton[papel="primario"] { background: #1F6FB2; border: 1px solid #1A5F99; color: #FFFFFF;
  padding: 8px 34px; font-size: 10pt; letter-spacing: 1px; }
QPushButton[papel="primario"]:hover { background: #2479C1; }
QPushButton[papel="primario"]:pressed { background: #1A5F99; }
QPushButton[papel="primario"]:disabled { background: #9DB9D3; border-color: #9DB9D3; color: #EEF3F8; }
QPushButton[papel="perigo"] { color: #B03A3A; }
QToolButton { border: none; border-radius: 4px; padding: 4px 8px; font-size: 12pt; color: #3C4B58; background: transparent; }
QToolButton:hover { background: #EAF0F6; }
QToolButton:disabled { color: #B5BEC7; }
QToolButton[papel="voltar"] { font-size: 15pt; padding: 0px 10px 3px 10px; }

QWidget#barraDeAcoes { background: #FFFFFF; border-top: 1px solid #E1E6EB; }
QWidget#resultado { background: #FFFFFF; }
QLabel#nenhumResultado { color: #98A3AE; font-size: 11pt; }
QTextBrowser, QPlainTextEdit { border: none; background: #FFFFFF; }

QFrame#cartao { background: #FFFFFF; border: 1px solid #C9D1D9; border-radius: 8px; }
QLabel#textoDoCartao { font-size: 10pt; }
QFrame#pMenuAdicional { background: #FFFFFF; border: 1px solid #C9D1D9; border-radius: 6px; }
QFrame#pMenuAdicional QPushButton { border: none; text-align: left; padding: 8px 16px; border-radius: 0; }
QFrame#pMenuAdicional QPushButton:hover { background: #EAF2FA; }
QFrame#pMenuAdicional QPushButton:disabled { background: transparent; }
QFrame#cartaoDaAjuda { background: #FFFFFF; border: none; }
QWidget#barraDaAjuda { background: #FFFFFF; border-bottom: 1px solid #DCE2E8; }
QLabel#lTituloAjuda { font-size: 12pt; font-weight: bold; color: #1F6FB2; letter-spacing: 1px; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }
QScrollBar::handle:vertical { background: #C3CCD5; border-radius: 4px; min-height: 30px; margin: 2px; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }
)");
}

// Runs the palette and font step before the sheet. Where the sheet sets a property, it takes
// precedence over the palette; the palette still governs every role the sheet leaves out.
void AplicaEstilo(QApplication& app) {
  AplicaEstiloSemFolha(app);
  AplicaFolhaDeEstilo(app);
}

// `setStyleSheet` replaces any sheet already set on the application. Existing widgets are polished
// again under the new sheet.
void AplicaFolhaDeEstilo(QApplication& app) {
  app.setStyleSheet(FolhaDeEstilo());
}

// Sets the style, the application font and the palette, and no sheet.
void AplicaEstiloSemFolha(QApplication& app) {
  // `QStyleFactory::create` returns null when the style is unavailable. The current style is then
  // kept, and the palette below is built from that style instead.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
  // When DejaVu Sans is not installed, the SansSerif hint lets Qt's font matching pick another
  // sans-serif family at the same 10 pt.
  QFont fonte(QStringLiteral("DejaVu Sans"), 10);
  fonte.setStyleHint(QFont::SansSerif);
  app.setFont(fonte);
  // Starts from the active style's standard palette, so every role not overridden here keeps that
  // style's default. This line must run after `setStyle`, because `app.style()` must return the
  // style just installed.
  QPalette p = app.style()->standardPalette();
  p.setColor(QPalette::Window, cores::kFundo);
  p.setColor(QPalette::WindowText, cores::kTexto);
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::Text, cores::kTexto);
  p.setColor(QPalette::Button, Qt::white);
  p.setColor(QPalette::ButtonText, cores::kTexto);
  p.setColor(QPalette::Highlight, cores::kDestaque);
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::PlaceholderText, QColor(0xA3, 0xAD, 0xB7));
  // An application-wide palette applies to every widget that has no palette of its own.
  app.setPalette(p);
}

}  // namespace trelix::shell
