// trelix: the desktop window.
#include <QApplication>
#include <clocale>

#include "shell/estilo.h"
#include "shell/janela_principal.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Numbers are read and written with "." whatever the user's locale says.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("Trelix"));
  QApplication::setApplicationVersion(QStringLiteral("14.26"));
  trelix::shell::AplicaEstilo(app);
  trelix::shell::JanelaPrincipal janela;
  janela.show();
  return app.exec();
}
