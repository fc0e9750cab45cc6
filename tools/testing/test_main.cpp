#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>

#include "extensions/src/logger.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  korvella::log::setLevel(korvella::log::Level::debug);
  return RUN_ALL_TESTS();
}
