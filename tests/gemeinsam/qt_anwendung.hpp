#pragma once
// One QApplication per test program, made on first use (the window tests run on the virtual
// display that tools/test starts). It is never destroyed: at exit Qt's own globals may already
// be gone, and a window still torn down in its destructor would touch them.

#include <QApplication>

namespace testhilfe {

inline QApplication& qt_anwendung() {
    static int argc = 1;
    static char name[] = "zandorel-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace testhilfe
