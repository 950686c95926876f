// Qt's translations.
#include "shell/traducoes.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace trelix::shell {

QString PastaDasTraducoesDoQt() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool CarregaTraducoesDoQt(QCoreApplication& app) {
  auto* t = new QTranslator(&app);
  // qtbase holds the widgets' texts (QLineEdit, QTextControl, QPlatformTheme, QFileDialog...).
  if (!t->load(QLocale(QString::fromLatin1(kIdiomaDasTraducoes)), QStringLiteral("qtbase"),
               QStringLiteral("_"), PastaDasTraducoesDoQt())) {
    delete t;
    return false;
  }
  return QCoreApplication::installTranslator(t);
}

}  // namespace trelix::shell
