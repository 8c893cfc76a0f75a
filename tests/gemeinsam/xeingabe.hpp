#pragma once
// Real input for window tests: key presses and releases, mouse moves and clicks sent to the X
// server through its test extension (XTEST), so they reach the program as from the keyboard and
// the mouse, through the toolkit's whole way (input method, shortcut round, focus widget).
//
// Keys go to the window with the X input focus. Window tests of other test programs may run on a
// shared display at the same time, so a test that types starts an X server of its own first
// (eigene_anzeige, before the first QApplication); it can take a keyboard layout of its own
// there ("de" for AltGr characters) without touching the others.

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPoint>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace testhilfe {

namespace xeingabe_intern {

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

}  // namespace xeingabe_intern

// Starts an X server of this process's own (once) and points DISPLAY at it, with the keyboard
// layout belegung ("us", "de", or layout groups as "de,us"). False when a QApplication already runs on another display or the
// server does not start; a later call may change the layout.
inline bool eigene_anzeige(const std::string& belegung = "us") {
    auto& s = xeingabe_intern::server();
    if (s.pid <= 0) {
        if (qApp) return false;
        if (!xeingabe_intern::server_starten()) return false;
        ::setenv("DISPLAY", s.anzeige.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    if (s.belegung != belegung) {
        if (!xeingabe_intern::programm_ausfuehren({"setxkbmap", "-display", s.anzeige, belegung})) return false;
        s.belegung = belegung;
    }
    return true;
}

// A connection of its own to the display in DISPLAY that sends input through XTEST.
class XEingabe {
public:
    XEingabe() : verbindung_(XOpenDisplay(nullptr)) {
        int ereignis = 0, fehler = 0, haupt = 0, neben = 0;
        if (verbindung_ && !XTestQueryExtension(verbindung_, &ereignis, &fehler, &haupt, &neben)) {
            XCloseDisplay(verbindung_);
            verbindung_ = nullptr;
        }
    }
    ~XEingabe() {
        if (verbindung_) XCloseDisplay(verbindung_);
    }
    XEingabe(const XEingabe&) = delete;
    XEingabe& operator=(const XEingabe&) = delete;

    bool bereit() const { return verbindung_ != nullptr; }

    // Gives the X input focus to the window and waits until the toolkit has it active.
    bool fokus(QWidget& fenster) {
        fenster.raise();
        XRaiseWindow(verbindung_, fenster.winId());
        XSetInputFocus(verbindung_, fenster.winId(), RevertToParent, CurrentTime);
        abgleichen();
        QElapsedTimer uhr;
        uhr.start();
        while (QGuiApplication::focusWindow() != fenster.windowHandle() && uhr.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return QGuiApplication::focusWindow() == fenster.windowHandle();
    }

    // One key by its keysym (XK_s, XK_End, XK_ISO_Level3_Shift …), pressed or released; the
    // modifiers it needs on its key are not pressed with it (tippen does that).
    void druecken(KeySym taste) { senden(taste, true); }
    void loslassen(KeySym taste) { senden(taste, false); }

    // Presses the modifiers in order, then the key; releases all in reverse order.
    void taste(KeySym taste, std::initializer_list<KeySym> umschalter = {}) {
        for (KeySym u : umschalter) druecken(u);
        druecken(taste);
        loslassen(taste);
        for (auto it = std::rbegin(umschalter); it != std::rend(umschalter); ++it) loslassen(*it);
        abgleichen();
    }

    // Types the text key by key in the current layout, with Shift and AltGr where the layout puts
    // a character on a higher level. False when a character is on no key.
    bool tippen(std::u32string_view text) {
        for (char32_t zeichen : text) {
            const KeySym sym = zeichen < 0x100 ? static_cast<KeySym>(zeichen) : 0x01000000 | zeichen;
            const auto stelle = finden(sym);
            if (!stelle) return false;
            std::vector<KeySym> umschalter;
            if (stelle->ebene & 1) umschalter.push_back(XK_Shift_L);
            if (stelle->ebene & 2) umschalter.push_back(XK_ISO_Level3_Shift);
            for (KeySym u : umschalter) druecken(u);
            XTestFakeKeyEvent(verbindung_, stelle->code, 1, CurrentTime);
            XTestFakeKeyEvent(verbindung_, stelle->code, 0, CurrentTime);
            for (auto it = umschalter.rbegin(); it != umschalter.rend(); ++it) loslassen(*it);
        }
        abgleichen();
        return true;
    }

    // Makes layout group gruppe (counted from 0) the active one, as a desktop's layout switch does.
    void gruppe_waehlen(unsigned gruppe) {
        XkbLockGroup(verbindung_, XkbUseCoreKbd, gruppe);
        abgleichen();
    }

    // The mouse to p in the coordinates of widget w.
    void bewegen(const QWidget& w, QPoint p) {
        const QPoint global = w.mapToGlobal(p);
        XTestFakeMotionEvent(verbindung_, -1, global.x(), global.y(), CurrentTime);
        abgleichen();
    }

    // A press and release of mouse button knopf (1 left, 2 middle, 3 right) at p in w.
    void klicken(const QWidget& w, QPoint p, unsigned knopf = 1) {
        bewegen(w, p);
        XTestFakeButtonEvent(verbindung_, knopf, 1, CurrentTime);
        XTestFakeButtonEvent(verbindung_, knopf, 0, CurrentTime);
        abgleichen();
    }

    void doppelklicken(const QWidget& w, QPoint p) {
        bewegen(w, p);
        for (int i = 0; i < 2; ++i) {
            XTestFakeButtonEvent(verbindung_, 1, 1, CurrentTime);
            XTestFakeButtonEvent(verbindung_, 1, 0, CurrentTime);
        }
        abgleichen();
    }

    // Waits until the server has handled everything sent so far and the toolkit has read and
    // handled the events that came of it (a round trip on the toolkit's own connection orders
    // them before its reply).
    void abgleichen() {
        XSync(verbindung_, 0);
        if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
            xcb_connection_t* qt = x11->connection();
            std::free(xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), nullptr));
        }
        for (int i = 0; i < 3; ++i) QApplication::processEvents(QEventLoop::AllEvents);
    }

private:
    struct Stelle {
        KeyCode code;
        int ebene;  // 0 bare, 1 Shift, 2 AltGr, 3 Shift and AltGr
    };

    // The key that carries the keysym in the active group, else any key that does.
    void senden(KeySym taste, bool gedrueckt) {
        const auto stelle = finden(taste);
        const KeyCode code = stelle ? stelle->code : XKeysymToKeycode(verbindung_, taste);
        if (code != 0) XTestFakeKeyEvent(verbindung_, code, gedrueckt ? 1 : 0, CurrentTime);
    }

    // The key and level of the keysym in the active layout group.
    std::optional<Stelle> finden(KeySym sym) {
        XkbStateRec zustand{};
        XkbGetState(verbindung_, XkbUseCoreKbd, &zustand);
        int erster = 0, letzter = 0;
        XDisplayKeycodes(verbindung_, &erster, &letzter);
        for (int ebene = 0; ebene < 4; ++ebene)
            for (int code = erster; code <= letzter; ++code)
                if (XkbKeycodeToKeysym(verbindung_, static_cast<KeyCode>(code), zustand.group, ebene) == sym)
                    return Stelle{static_cast<KeyCode>(code), ebene};
        return std::nullopt;
    }

    Display* verbindung_;
};

}  // namespace testhilfe

// Xlib's short macro names would break the toolkit's headers included after this one.
#undef Bool
#undef None
#undef Status
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef FontChange
#undef Expose
#undef CursorShape
#undef Unsorted
#undef Always
#undef Success
#undef GrayScale
#undef Above
#undef Below
#undef True
#undef False
