// The shell tests need one QApplication on the offscreen platform, created before any test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryFile>
#include <clocale>

#include "shell/estilo.h"

int main(int argc, char** argv) {
  // An offscreen screen of 1366 x 768 (the common laptop screen, where the start size fits as it
  // is), or of the size in TRELIX_TELA ("1920x1080"), with window frames of 2 px.
  QString tamanho = qEnvironmentVariable("TRELIX_TELA", QStringLiteral("1366x768"));
  const QStringList lados = tamanho.split(QLatin1Char('x'));
  const QString json =
      QStringLiteral(R"({"windowFrameMargins": true, "screens": [{"name": "tela", "x": 0, "y": 0,)"
                     R"( "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96}]})")
          .arg(lados.value(0, QStringLiteral("1366")).toInt())
          .arg(lados.value(1, QStringLiteral("768")).toInt());
  QTemporaryFile configuracao(QDir::tempPath() + QStringLiteral("/trelix-tela-XXXXXX.json"));
  if (configuracao.open()) {
    configuracao.write(json.toUtf8());
    configuracao.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configuracao.fileName().toLocal8Bit());
  } else {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setQuitOnLastWindowClosed(false);
  trelix::shell::AplicaEstilo(app);
  return RUN_ALL_TESTS();
}
