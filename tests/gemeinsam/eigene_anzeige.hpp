#pragma once
// An X server of the test process's own. Window tests of other test programs run on a shared
// display at the same time and would take its input focus and keyboard; a private server keeps
// each test's focus, clipboard and keyboard layout to itself. Call it before the first QApplication.

#include <QApplication>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace testhilfe {

namespace anzeige_intern {

inline bool programm_ausfuehren(std::vector<std::string> argumente) {
    std::vector<char*> argv;
    for (auto& a : argumente) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t kind = ::fork();
    if (kind < 0) return false;
    if (kind == 0) {
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Server {
    pid_t pid = -1;
    std::string anzeige;
    std::string belegung;
};

inline Server& server() {
    static Server s;
    return s;
}

inline void server_beenden() {
    auto& s = server();
    if (s.pid <= 0) return;
    ::kill(s.pid, SIGTERM);
    ::waitpid(s.pid, nullptr, 0);
    s.pid = -1;
}

// Xvfb names the display it took on the descriptor it is given, once it takes connections.
inline bool server_starten() {
    int rohr[2];
    if (::pipe(rohr) != 0) return false;
    const pid_t kind = ::fork();
    if (kind < 0) return false;
    if (kind == 0) {
        // The server ends with the test process, also when the test crashes.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::close(rohr[0]);
        const std::string fd = std::to_string(rohr[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1200x24", "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(rohr[1]);
    std::string nummer;
    pollfd p{rohr[0], POLLIN, 0};
    char c = 0;
    while (::poll(&p, 1, 10000) > 0 && ::read(rohr[0], &c, 1) == 1 && c != '\n') nummer += c;
    ::close(rohr[0]);
    if (nummer.empty()) {
        ::kill(kind, SIGKILL);
        ::waitpid(kind, nullptr, 0);
        return false;
    }
    server().pid = kind;
    server().anzeige = ":" + nummer;
    std::atexit(server_beenden);
    return true;
}

}  // namespace anzeige_intern

// Starts an X server of this process's own (once) and points DISPLAY at it, with the keyboard
// layout belegung ("us", "de", or layout groups as "de,us"). False when a QApplication already runs on another display or the
// server does not start; a later call may change the layout.
inline bool eigene_anzeige(const std::string& belegung = "us") {
    auto& s = anzeige_intern::server();
    if (s.pid <= 0) {
        if (qApp) return false;
        if (!anzeige_intern::server_starten()) return false;
        ::setenv("DISPLAY", s.anzeige.c_str(), 1);
        // Without a session bus Qt would have one started for the new display (its accessibility
        // bridge asks for it on the first show), and that start can hang under load; a bus
        // address that fails at once keeps the tests off D-Bus.
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zandorel-test-bus", 0);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    if (s.belegung != belegung) {
        if (!anzeige_intern::programm_ausfuehren({"setxkbmap", "-display", s.anzeige, belegung})) return false;
        s.belegung = belegung;
    }
    return true;
}

}  // namespace testhilfe
