// The "Zahlen" page in the real window: the volume holds a statistics file with yesterday's
// writing; the author types three words into the chapter, clicks the tab "Zahlen", and the page
// draws today's words against the target, the last 7 days with yesterday's, the streak of two
// days, and the book's words as they now stand.
#include "gemeinsam/fenstertest.hpp"

#include <fmt/format.h>

#include <chrono>

#include "kern/markdown/kapitel.hpp"
#include "kern/statistik/datei.hpp"

namespace {

using testhilfe::warten_bis;

class ZahlenImFenster : public testhilfe::Fenstertest {
 protected:
  void vor_dem_start() override {
    const kern::Datum heute = kern::lokales_datum(std::chrono::system_clock::now());
    kern::Statistik s;
    s.tage[kern::tagesschluessel(kern::Datum{std::chrono::sys_days{heute} - std::chrono::days{1}})] = {40, 10, 1200, 1};
    ASSERT_TRUE(kern::statistik_speichern(s, tmp / "buch"));
  }

  // The live widget that draws exactly this text, shown in the window.
  QWidget* gezeigt(std::string_view t) {
    auto* w = lebend_finden([&](const oberflaeche::Knoten& k) { return oberflaeche::knoten_text(k) == t; });
    return w && w->isVisibleTo(&l->fenster()) ? w : nullptr;
  }
};

TEST_F(ZahlenImFenster, GetippteWoerterUndGespeicherteTage) {
  QWidget* editor = l->baum().finde("kapitel-editor");
  ASSERT_NE(editor, nullptr);
  x->klicken(*editor, QPoint(60, 40));
  ASSERT_TRUE(warten_bis([&] { return editor->hasFocus(); }));
  x->taste(XK_End, {XK_Control_L});
  ASSERT_TRUE(x->tippen(U" Zwei drei vier"));
  ASSERT_TRUE(warten_bis([&] { return app::editor_text(l->zustand().navigation.kapitel_inhalt).ends_with("Zwei drei vier"); }));
  const std::size_t woerter = kern::kapiteltext_woerter(app::editor_text(l->zustand().navigation.kapitel_inhalt), false);

  ASSERT_TRUE(testhilfe::reiter_waehlen(*l, *x, "Zahlen", app::Bereich::Zahlen));
  EXPECT_TRUE(warten_bis([&] { return gezeigt("3 / 2000 Wörter (0%)") != nullptr; }));
  EXPECT_NE(gezeigt("Heute: 3 neu, 0 gestrichen, 1 Sitzung"), nullptr);
  EXPECT_NE(gezeigt("33"), nullptr) << "Letzte 7 Tage";
  EXPECT_NE(gezeigt("2 Tage"), nullptr) << "Streak";
  EXPECT_NE(gezeigt(fmt::format("{}", woerter)), nullptr) << "Wörter des Buches";
  EXPECT_NE(oberflaeche::alle_texte(app::ansicht(l->zustand()).k).find(fmt::format("Wörter\n{}\n", woerter)), std::string::npos);
  EXPECT_NE(gezeigt("Gespeichert in .zandorel/statistik.json des Bandes. Gezählt werden Netto-Wörter: neu geschrieben "
                    "minus gestrichen."),
            nullptr);
}

}  // namespace
