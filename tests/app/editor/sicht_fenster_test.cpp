// Writing past the bottom of the view in the real window, with keys from the X server: after
// Strg+Ende, a new paragraph and every stretch of typing in it (its wrapped rows reaching further
// and further down), the row with the caret is in view. A turn of the wheel leaves the view where
// it took it until the next key.
#include "gemeinsam/fenstertest.hpp"

#include <fmt/format.h>

#include "app/editor/feld.hpp"
#include "app/editor/inhalt.hpp"

namespace {

using testhilfe::warten_bis;

class SichtImFenster : public testhilfe::Fenstertest {
 protected:
  void vor_dem_start() override {
    std::string teil = "# Teil\n\n## Kapitel [k]: Lang\n\n";
    for (int i = 1; i <= 120; ++i) teil += fmt::format("Zeile {}.\n", i);
    testhilfe::datei_schreiben(tmp / "buch/teil-1.md", teil);
  }

  QWidget& editor() { return *l->baum().finde("kapitel-editor"); }

  // The caret's row against the text area (the editor less its padding of 32 above and below):
  // its top and bottom relative to the area's top, and the area's height.
  struct Lage {
    double oben = 0, unten = 0, hoehe = 0;
    bool sichtbar() const { return oben >= -0.5 && unten <= hoehe + 0.5; }
  };
  std::optional<Lage> caret() {
    const auto lesen = l->zustand().navigation.kapitel_inhalt.lesen();
    const auto punkt = lesen->anordnung.cursor_punkt(lesen->puffer);
    if (!punkt) return std::nullopt;
    const double lh = lesen->anordnung.einrichtung().zeilenhoehe;
    return Lage{punkt->y(), punkt->y() + lh, static_cast<double>(editor().height() - 64)};
  }
  bool caret_sichtbar() {
    const auto lage = caret();
    return lage && lage->sichtbar();
  }
  float versatz() { return l->zustand().navigation.kapitel_inhalt.lesen()->anordnung.versatz(); }
};

TEST_F(SichtImFenster, DieCaretzeileBleibtBeimSchreibenImBlick) {
  x->klicken(editor(), QPoint(editor().width() / 2, 60));
  ASSERT_TRUE(warten_bis([&] { return editor().hasFocus(); }));
  x->taste(XK_End, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return app::cursor_lesen(l->zustand().navigation.kapitel_inhalt).zeile == 122; }));
  ASSERT_TRUE(warten_bis([&] { return caret_sichtbar(); })) << "nach Strg+Ende";
  x->taste(XK_Return);

  // A paragraph of many rows, typed a sentence at a time.
  const std::u32string satz = U"Ein Satz, der den Absatz verlaengert und ihn ueber viele Reihen umbrechen laesst. ";
  std::size_t reihen = 0;
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(x->tippen(satz));
    const std::size_t laenge = (i + 1) * satz.size();
    ASSERT_TRUE(warten_bis([&] { return app::cursor_lesen(l->zustand().navigation.kapitel_inhalt).spalte == laenge; }));
    EXPECT_TRUE(warten_bis([&] { return caret_sichtbar(); }, 2000)) << "nach Satz " << i + 1;
    const auto lesen = l->zustand().navigation.kapitel_inhalt.lesen();
    reihen = 0;
    for (const auto& r : lesen->anordnung.sichtzeilen(lesen->puffer)) reihen += r.zeile == 123 ? 1 : 0;
  }
  EXPECT_GE(reihen, 4u) << "der Absatz bricht um";

  // The wheel scrolls away from the caret, and nothing pulls the view back until a key moves it.
  const float unten = versatz();
  x->klicken(editor(), QPoint(editor().width() / 2, editor().height() / 2), 4);
  ASSERT_TRUE(warten_bis([&] { return versatz() < unten; }));
  const float gerollt = versatz();
  QApplication::processEvents();
  editor().repaint();
  EXPECT_EQ(versatz(), gerollt);
  x->taste(XK_End);
  EXPECT_TRUE(warten_bis([&] { return caret_sichtbar(); }));
}

}  // namespace
