#pragma once
// The one QApplication a benchmark of widgets needs; without a display it draws off screen.
#include <QApplication>

namespace bank {

inline QApplication& qt_anwendung() {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

}  // namespace bank
