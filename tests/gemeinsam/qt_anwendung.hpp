#pragma once
// One QApplication per test program, made on first use (the window tests run on the virtual
// display that tools/test starts).

#include <QApplication>

namespace testhilfe {

inline QApplication& qt_anwendung() {
    static int argc = 1;
    static char name[] = "zandorel-test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: among the exit handlers it would run after Qt's own thread storage is
    // gone, and a window Qt made on the way (the desktop widget of a synthetic enter event when
    // the widget under the pointer is deleted) would crash there.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace testhilfe
