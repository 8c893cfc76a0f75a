#pragma once
// A window test that goes the way the author goes: the real program on an X server of the test's
// own, with the volume "buch" (one chapter) opened at start, its configuration folder inside the
// test folder for as long as the test runs (the running program writes there), and real keys
// and clicks through XTest.

#include "gemeinsam/xeingabe.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/main/ansicht.hpp"
#include "gemeinsam/fensterhilfe.hpp"
#include "gemeinsam/programmstart.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"

namespace testhilfe {

// Clicks the page tab with the label, as the author would, and waits until its page shows.
inline bool reiter_waehlen(Programmlauf& l, XEingabe& x, std::string_view beschriftung, app::Bereich bereich) {
    QWidget* reiter = live_knopf(l.baum(), app::ansicht(l.zustand()), beschriftung);
    if (!reiter) return false;
    x.klicken(*reiter, reiter->rect().center());
    return warten_bis([&] { return l.zustand().navigation.bereich == bereich; });
}

class Fenstertest : public ::testing::Test {
protected:
    TempOrdner tmp;
    Umgebung umgebung;
    std::unique_ptr<Programmlauf> l;
    std::optional<XEingabe> x;

    // What a test sets up before the program starts.
    virtual void vor_dem_start() {}

    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "keine Anzeige";
        ASSERT_TRUE(eigene_anzeige());
        umgebung.setzen("XDG_CONFIG_HOME", (tmp / "konfig").string());
        // Without a session bus the toolkit's accessibility bridge asks libdbus to start one
        // when the first window shows, and waits for its answer on a pipe; a child started in the
        // meantime (the typesetting service) inherits that pipe and keeps it open, so the answer
        // never ends and the test hangs. A bus address that fails at once avoids the start.
        umgebung.setzen("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (tmp / "kein-bus").string());
        datei_schreiben(tmp / "buch/teil-1.md", "# Teil\n\n## Kapitel [k]: Eins\n\nText.\n");
        datei_schreiben(tmp / "konfig/zandorel/letzter-ordner", (tmp / "buch").string());
        datei_schreiben(tmp / "konfig/zandorel/einstellungen.json", R"({"sprachpruefung": false})");
        vor_dem_start();
        qt_anwendung().setQuitOnLastWindowClosed(false);
        l = programm_starten(tmp.pfad());
        ASSERT_TRUE(l);
        x.emplace();
        ASSERT_TRUE(x->bereit());
        ASSERT_TRUE(x->fokus(l->fenster()));
    }
    void TearDown() override { l.reset(); }

    // A click into the chapter's editor, until it has the focus.
    bool in_den_editor() {
        QWidget* editor = l->baum().finde("kapitel-editor");
        if (!editor) return false;
        x->klicken(*editor, QPoint(60, 40));
        return warten_bis([&] { return editor->hasFocus(); });
    }

    // The live widget of the first element of the drawn view that passes the test, or null.
    template <class Passt>
    oberflaeche::Lebend* lebend_finden(Passt passt) {
        const auto fund = oberflaeche::detail::finde(app::ansicht(l->zustand()), passt);
        return fund ? lebend_zu(l->baum(), *fund) : nullptr;
    }

    // The live text input whose placeholder begins with the text, or null.
    oberflaeche::Lebend* textfeld(std::string_view platzhalter) {
        return lebend_finden([&](const oberflaeche::Knoten& k) {
            const auto* t = std::get_if<oberflaeche::TextfeldDaten>(&k.daten);
            return t && t->platzhalter.starts_with(platzhalter);
        });
    }
};

}  // namespace testhilfe
