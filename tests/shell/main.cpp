// The shell tests need one QApplication on the offscreen platform, created before any test.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>

#include "shell/estilo.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setQuitOnLastWindowClosed(false);
  trelix::shell::AplicaEstilo(app);
  return RUN_ALL_TESTS();
}
