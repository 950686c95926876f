// The shell tests need one QApplication on the offscreen platform, created before any test.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>

#include "shell/estilo.h"

int main(int argc, char** argv) {
  // A 1366 x 768 screen unless the run names its own (the window tests at other sizes and
  // scale factors): the start size must fit as it is on the common laptop screen.
  if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QStringLiteral("offscreen")))
    qputenv("QT_QPA_PLATFORM", "offscreen:size=1366x768");
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setQuitOnLastWindowClosed(false);
  trelix::shell::AplicaEstilo(app);
  return RUN_ALL_TESTS();
}
