#pragma once
// The one QApplication a benchmark of widgets needs; without a display it draws off screen. It
// is never destroyed: at exit Qt's own globals are gone already, and the destructor of a
// QApplication that loaded application fonts touches them (the start benchmark crashed there).
#include <QApplication>

namespace bank {

inline QApplication& qt_anwendung() {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace bank
