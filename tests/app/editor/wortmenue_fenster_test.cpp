// The word menu in the real window, the way the author goes: a misspelt word typed into a
// paragraph, right-clicked, a suggestion chosen from the drawn menu, Strg+S. The suggestion
// stands where the word stood, and nothing was put at the chapter's start.
#include "gemeinsam/fenstertest.hpp"

#include <gmock/gmock.h>

#include "app/editor/feld.hpp"
#include "app/editor/inhalt.hpp"
#include "plattform/oberflaeche/lebend.hpp"

namespace {

using testhilfe::warten_bis;
using WortmenueImFenster = testhilfe::Fenstertest;

// Where the editor draws the bytes [von, bis) of a line, in its own coordinates (padding 40 left,
// 32 above).
std::optional<QRect> rechteck(const app::EditorInhalt& inhalt, std::size_t zeile, std::size_t von, std::size_t bis) {
  const auto lesen = inhalt.lesen();
  for (const auto& reihe : lesen->anordnung.sichtzeilen(lesen->puffer)) {
    if (reihe.zeile != zeile) continue;
    if (const auto x = lesen->anordnung.ausdehnung(lesen->puffer, reihe, von, bis))
      return QRectF(40 + x->first, 32 + reihe.oben, x->second - x->first, reihe.hoehe).toRect();
  }
  return std::nullopt;
}

TEST_F(WortmenueImFenster, VorschlagErsetztDasAngeklickteWort) {
  ASSERT_TRUE(warten_bis([&] { return l->zustand().korrektur.rechtschreibpruefer != nullptr; }, 20000));
  auto* editor = dynamic_cast<app::EditorFeld*>(l->baum().finde("kapitel-editor"));
  ASSERT_NE(editor, nullptr);
  x->klicken(*editor, QPoint(editor->width() / 2, editor->height() - 20));
  x->taste(XK_End, {XK_Control_L});
  ASSERT_TRUE(x->tippen(U"Ein Fehlrwortt steht hier."));
  const std::string erwartet = "## Kapitel [k]: Eins\n\nText.\nEin Fehlrwortt steht hier.";
  ASSERT_TRUE(warten_bis([&] { return app::editor_text(l->zustand().navigation.kapitel_inhalt) == erwartet; }));

  // The pointer rests on the marked word until the editor has found its mark under it.
  const std::size_t zeile = 3, von = 4, bis = 14;
  std::optional<QRect> wort;
  int wackeln = 0;
  ASSERT_TRUE(warten_bis([&] {
    wort = rechteck(l->zustand().navigation.kapitel_inhalt, zeile, von, bis);
    if (!wort) return false;
    x->bewegen(*editor, wort->center() + QPoint(++wackeln % 2, 0));
    return editor->schwebe().has_value();
  }, 10000));
  x->klicken(*editor, wort->center(), 3);
  const app::WortMenue* menue = nullptr;
  ASSERT_TRUE(warten_bis([&] {
    const auto& m = l->zustand().bedienung.kontextmenue;
    menue = m ? std::get_if<app::WortMenue>(&m->art) : nullptr;
    return menue && !menue->vorschlaege.empty();
  }));
  EXPECT_EQ(menue->wort, "Fehlrwortt");
  const std::string vorschlag = menue->vorschlaege.front();

  oberflaeche::Lebend* eintrag = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), vorschlag);
  ASSERT_NE(eintrag, nullptr);
  ASSERT_TRUE(warten_bis([&] { return eintrag->isVisible(); }));
  x->klicken(*eintrag, eintrag->rect().center());
  ASSERT_TRUE(warten_bis([&] { return !l->zustand().bedienung.kontextmenue; }));

  x->taste(XK_s, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().status.starts_with("Gespeichert um "); })) << l->zustand().status;
  const std::string teil = testhilfe::datei_lesen(tmp / "buch/teil-1.md");
  EXPECT_THAT(teil, ::testing::StartsWith("# Teil\n\n## Kapitel [k]: Eins\n\nText.\nEin " + vorschlag + " steht hier."));
  EXPECT_THAT(teil, ::testing::Not(::testing::HasSubstr("Fehlrwortt")));
}

}  // namespace
