// Qt's own texts (context menus of the report and the fields, standard buttons, file dialogs) in
// Brazilian Portuguese, like the rest of the program. The translations come from the system's Qt
// (Debian: qt6-translations-l10n); without them the program still runs, with those texts in
// English.
#pragma once

class QCoreApplication;
class QString;

namespace trelix::shell {

inline constexpr const char* kIdiomaDasTraducoes = "pt_BR";

// Installs the translator on `app` (it becomes the translator's parent). False when the
// translation files are missing.
bool CarregaTraducoesDoQt(QCoreApplication& app);
// Where the translation files are looked for.
QString PastaDasTraducoesDoQt();

}  // namespace trelix::shell
