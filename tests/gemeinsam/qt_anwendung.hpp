#pragma once
// One QApplication per test program, made on first use, on an X server of the process's own
// (window tests of other programs run at the same time and would take its focus and clipboard;
// the shared display of tools/test is the fallback). It is never destroyed: at exit Qt's own
// globals may already be gone, and a window still torn down in its destructor would touch them.

#include <QApplication>

#include "gemeinsam/eigene_anzeige.hpp"

namespace testhilfe {

inline QApplication& qt_anwendung() {
    static int argc = 1;
    static char name[] = "zandorel-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        eigene_anzeige();
        return new QApplication(argc, argv);
    }();
    return *app;
}

}  // namespace testhilfe
