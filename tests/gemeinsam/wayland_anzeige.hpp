#pragma once
// A Wayland compositor of the test's own, Debian's weston: headless, or as a window on the test's
// own X server, where keys and clicks sent through XTest reach it as from a keyboard and a mouse
// and it hands its clients the X server's layout as their keyboard map. There it shows one window
// at a time filling its output from the origin (its kiosk shell), so that a place in the client's
// window is the same place in the compositor's X window. Call before the first QApplication: it
// points WAYLAND_DISPLAY, XDG_RUNTIME_DIR and QT_QPA_PLATFORM at it. It ends with the test's process.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace testhilfe {

enum class Westonart { Kopflos, AufX };

namespace wayland_intern {

struct Weston {
    pid_t pid = -1;
    std::filesystem::path laufzeitordner;
};

inline Weston& weston() {
    static Weston w;
    return w;
}

// Ends weston, when it did not start right.
inline void weston_beenden() {
    auto& w = weston();
    if (w.pid <= 0) return;
    ::kill(w.pid, SIGTERM);
    ::waitpid(w.pid, nullptr, 0);
    w.pid = -1;
}

// At exit only the folder goes: the test's toolkit stays connected to the end and would end the
// process with an error if the compositor went first; weston ends with the process.
inline void ordner_entfernen() {
    std::error_code egal;
    if (!weston().laufzeitordner.empty()) std::filesystem::remove_all(weston().laufzeitordner, egal);
}

}  // namespace wayland_intern

// False when weston does not start or takes no connections within ten seconds.
inline bool wayland_anzeige(Westonart art) {
    auto& w = wayland_intern::weston();
    if (w.pid > 0) return true;
    char muster[] = "/tmp/zandorel-wayland-XXXXXX";
    if (!::mkdtemp(muster)) return false;  // mkdtemp makes it 0700, as the protocol asks
    w.laufzeitordner = muster;
    const std::string steckdose = "wayland-test";
    const pid_t kind = ::fork();
    if (kind < 0) return false;
    if (kind == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::setenv("XDG_RUNTIME_DIR", muster, 1);
        const bool kopflos = art == Westonart::Kopflos;
        const std::string hinten = kopflos ? "--backend=headless-backend.so" : "--backend=x11-backend.so";
        const std::string schale = kopflos ? "--shell=desktop-shell.so" : "--shell=kiosk-shell.so";
        const std::string sock = "--socket=" + steckdose;
        // The output is larger than the workbench's window, so that all of it shows.
        ::execlp("weston", "weston", hinten.c_str(), schale.c_str(), sock.c_str(), "--use-pixman", "--no-config",
                 "--idle-time=0", "--width=1600", "--height=1000", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    w.pid = kind;
    std::atexit(wayland_intern::ordner_entfernen);
    const auto pfad = w.laufzeitordner / steckdose;
    for (int i = 0; i < 200; ++i) {
        if (std::filesystem::exists(pfad)) {
            ::setenv("XDG_RUNTIME_DIR", muster, 1);
            ::setenv("WAYLAND_DISPLAY", steckdose.c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "wayland", 1);
            return true;
        }
        if (::waitpid(kind, nullptr, WNOHANG) == kind) {
            w.pid = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    wayland_intern::weston_beenden();
    wayland_intern::ordner_entfernen();
    return false;
}

}  // namespace testhilfe
