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
#include <QSize>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include "gemeinsam/eigene_anzeige.hpp"

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace testhilfe {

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

    // The top-level window of another program (the real program as a child, a compositor) whose
    // title holds the text, once it is mapped; none when none shows within the time.
    std::optional<Window> fenster_mit_titel(std::string_view teil, int hoechstens_ms = 20000) {
        QElapsedTimer uhr;
        uhr.start();
        do {
            if (auto f = sichtbares_fenster(teil)) return f;
            usleep(50 * 1000);
        } while (uhr.elapsed() < hoechstens_ms);
        return std::nullopt;
    }

    // The title of another program's window (UTF-8).
    std::string titel(Window fenster) {
        const Atom utf8 = XInternAtom(verbindung_, "UTF8_STRING", 0);
        const Atom name = XInternAtom(verbindung_, "_NET_WM_NAME", 0);
        Atom art = 0;
        int format = 0;
        unsigned long anzahl = 0, rest = 0;
        unsigned char* daten = nullptr;
        std::string text;
        if (XGetWindowProperty(verbindung_, fenster, name, 0, 4096, 0, utf8, &art, &format, &anzahl, &rest, &daten) == 0 &&
            daten)
            text.assign(reinterpret_cast<const char*>(daten), anzahl);
        if (daten) XFree(daten);
        if (text.empty()) {
            char* alt = nullptr;
            if (XFetchName(verbindung_, fenster, &alt) && alt) text = alt;
            if (alt) XFree(alt);
        }
        return text;
    }

    // Gives the X input focus to another program's window and moves the mouse into it.
    void fokus_geben(Window fenster) {
        XRaiseWindow(verbindung_, fenster);
        XSetInputFocus(verbindung_, fenster, RevertToParent, CurrentTime);
        XWarpPointer(verbindung_, 0, fenster, 0, 0, 0, 0, 40, 40);
        XSync(verbindung_, 0);
    }

    // Waits until another program has taken in everything the server sent its window so far (the
    // keys typed, the clicks): a _NET_WM_PING to the window comes back once the program's event
    // loop reached it, and that loop reads its events in order; the answer to a second one comes
    // once the loop came round again, after the toolkit handed what it read to the program's
    // widgets. False when an answer does not come in time.
    bool angekommen_bei(Window fenster, int hoechstens_ms = 20000) {
        return ping_beantwortet(fenster, hoechstens_ms) && ping_beantwortet(fenster, hoechstens_ms);
    }

    // A left click at (x, y) inside another program's window.
    void klicken_in(Window fenster, int x, int y) {
        int links = 0, oben = 0;
        Window kind = 0;
        XTranslateCoordinates(verbindung_, fenster, DefaultRootWindow(verbindung_), x, y, &links, &oben, &kind);
        XTestFakeMotionEvent(verbindung_, -1, links, oben, CurrentTime);
        XTestFakeButtonEvent(verbindung_, 1, 1, CurrentTime);
        XTestFakeButtonEvent(verbindung_, 1, 0, CurrentTime);
        abgleichen();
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

    // Turns the mouse wheel over the middle of the window until w lies more than oben below its
    // top and unten above its bottom. Each turn waits for the page to move: turns still queued
    // would carry w past the place it was found at before the next click reached it.
    bool ins_bild(QWidget& fenster, const QWidget& w, int oben, int unten) {
        const auto lage = [&] { return w.mapTo(&fenster, QPoint(0, 0)).y(); };
        for (int i = 0; i < 40; ++i) {
            const int y = lage();
            if (y > oben && y + w.height() < fenster.height() - unten) return true;
            klicken(fenster, QPoint(fenster.width() / 2, fenster.height() / 2), 5);
            QElapsedTimer uhr;
            uhr.start();
            while (lage() == y && uhr.elapsed() < 1000) QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return false;
    }

    // Gives the window a new size from outside, as a tiling window manager does.
    void groesse_setzen(const QWidget& fenster, int breite, int hoehe) {
        XResizeWindow(verbindung_, fenster.winId(), breite, hoehe);
        abgleichen();
    }

    // The smallest size the window tells the window manager it accepts, none when it names none.
    std::optional<QSize> mindestgroesse(const QWidget& fenster) {
        XSizeHints hinweise{};
        long gesetzt = 0;
        if (!XGetWMNormalHints(verbindung_, fenster.winId(), &hinweise, &gesetzt) || !(hinweise.flags & PMinSize))
            return std::nullopt;
        return QSize(hinweise.min_width, hinweise.min_height);
    }

    // Presses the left button at von in w, moves to nach in even steps and releases it there.
    void ziehen(const QWidget& w, QPoint von, QPoint nach, int schritte = 10) {
        bewegen(w, von);
        XTestFakeButtonEvent(verbindung_, 1, 1, CurrentTime);
        abgleichen();
        for (int i = 1; i <= schritte; ++i) bewegen(w, von + (nach - von) * i / schritte);
        XTestFakeButtonEvent(verbindung_, 1, 0, CurrentTime);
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

    bool ping_beantwortet(Window fenster, int hoechstens_ms) {
        const Window wurzel = DefaultRootWindow(verbindung_);
        const Atom protokolle = XInternAtom(verbindung_, "WM_PROTOCOLS", 0);
        const Atom ping = XInternAtom(verbindung_, "_NET_WM_PING", 0);
        const long marke = ++pings_;
        // The toolkit answers on the root window, to the clients that watch its structure.
        XSelectInput(verbindung_, wurzel, StructureNotifyMask);
        XEvent anfrage{};
        anfrage.xclient.type = ClientMessage;
        anfrage.xclient.window = fenster;
        anfrage.xclient.message_type = protokolle;
        anfrage.xclient.format = 32;
        anfrage.xclient.data.l[0] = static_cast<long>(ping);
        anfrage.xclient.data.l[2] = static_cast<long>(fenster);
        anfrage.xclient.data.l[3] = marke;
        XSendEvent(verbindung_, fenster, 0, NoEventMask, &anfrage);
        XFlush(verbindung_);
        bool zurueck = false;
        QElapsedTimer uhr;
        uhr.start();
        while (!zurueck && uhr.elapsed() < hoechstens_ms) {
            if (!XPending(verbindung_)) {
                usleep(5 * 1000);
                continue;
            }
            XEvent e{};
            XNextEvent(verbindung_, &e);
            zurueck = e.type == ClientMessage && e.xclient.message_type == protokolle &&
                      e.xclient.data.l[0] == static_cast<long>(ping) && e.xclient.data.l[3] == marke;
        }
        XSelectInput(verbindung_, wurzel, NoEventMask);
        return zurueck;
    }

    // Another program's windows may go at any moment: an error about one that went is no fault.
    static int fehler_uebergehen(Display*, XErrorEvent*) { return 0; }

    std::optional<Window> sichtbares_fenster(std::string_view teil) {
        XSync(verbindung_, 0);
        auto* vorher = XSetErrorHandler(fehler_uebergehen);
        auto fund = sichtbares_fenster_suchen(teil);
        XSync(verbindung_, 0);
        XSetErrorHandler(vorher);
        return fund;
    }

    std::optional<Window> sichtbares_fenster_suchen(std::string_view teil) {
        Window wurzel = 0, eltern = 0, *kinder = nullptr;
        unsigned int anzahl = 0;
        std::optional<Window> fund;
        if (!XQueryTree(verbindung_, DefaultRootWindow(verbindung_), &wurzel, &eltern, &kinder, &anzahl)) return fund;
        for (unsigned int i = 0; i < anzahl && !fund; ++i) {
            XWindowAttributes art{};
            if (XGetWindowAttributes(verbindung_, kinder[i], &art) && art.map_state == IsViewable &&
                titel(kinder[i]).find(teil) != std::string::npos)
                fund = kinder[i];
        }
        if (kinder) XFree(kinder);
        return fund;
    }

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
    long pings_ = 0;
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
