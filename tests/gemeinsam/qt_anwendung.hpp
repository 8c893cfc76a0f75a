#pragma once
// One QApplication per test program, made on first use (the window tests run on the virtual
// display that tools/test starts).

#include <QApplication>

namespace testhilfe {

inline QApplication& qt_anwendung() {
    static int argc = 1;
    static char name[] = "zandorel-test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

}  // namespace testhilfe
