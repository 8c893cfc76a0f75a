// Undo and redo in the real window, with keys from the X server: Strg+Z takes back what was
// typed (also after a save, which then writes the older text), Strg+Umschalt+Z and Strg+Y bring
// it again, an accidental Strg+A and a key are taken back whole, a chapter's history is still
// there after a turn to another chapter, and one Strg+Z takes back no more than a paragraph.
#include "gemeinsam/fenstertest.hpp"

#include <gmock/gmock.h>

#include "app/editor/inhalt.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testhilfe::warten_bis;

class VerlaufImFenster : public testhilfe::Fenstertest {
 protected:
  static constexpr const char* teil = "# Teil\n\n## Kapitel [a]: Eins\n\nErstes.\n\n## Kapitel [b]: Zwei\n\nZweites.\n";
  void vor_dem_start() override { testhilfe::datei_schreiben(tmp / "buch/teil-1.md", teil); }

  std::string editortext() { return app::editor_text(l->zustand().navigation.kapitel_inhalt); }
  QWidget& editor() { return *l->baum().finde("kapitel-editor"); }
  void hineinklicken() {
    x->klicken(editor(), QPoint(editor().width() / 2, editor().height() - 20));
    ASSERT_TRUE(warten_bis([&] { return editor().hasFocus(); }));
  }
  std::string datei() { return testhilfe::datei_lesen(tmp / "buch/teil-1.md"); }
  std::string speichern() {
    x->taste(XK_s, {XK_Control_L});
    warten_bis([&] { return !app::ungespeichert(l->zustand()); });
    return testhilfe::datei_lesen(tmp / "buch/teil-1.md");
  }
};

TEST_F(VerlaufImFenster, RueckgaengigUndWiederholenBisAufDiePlatte) {
  hineinklicken();
  const std::string vorher = editortext();
  x->taste(XK_End, {XK_Control_L});
  ASSERT_TRUE(x->tippen(U"Neu getippt."));
  ASSERT_TRUE(warten_bis([&] { return editortext() == vorher + "Neu getippt."; })) << editortext();
  ASSERT_THAT(speichern(), HasSubstr("Neu getippt."));

  x->taste(XK_z, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return editortext() == vorher; })) << editortext();
  EXPECT_TRUE(app::ungespeichert(l->zustand()));
  EXPECT_EQ(speichern(), teil);

  x->taste(XK_z, {XK_Control_L, XK_Shift_L});
  ASSERT_TRUE(warten_bis([&] { return editortext() == vorher + "Neu getippt."; })) << editortext();
  x->taste(XK_z, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return editortext() == vorher; }));
  x->taste(XK_y, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return editortext() == vorher + "Neu getippt."; })) << editortext();
  EXPECT_THAT(speichern(), HasSubstr("Erstes.\n\nNeu getippt.\n## Kapitel [b]"));
}

TEST_F(VerlaufImFenster, AllesMarkiertUndEineTasteKommtZurueck) {
  hineinklicken();
  const std::string vorher = editortext();
  x->taste(XK_a, {XK_Control_L});
  ASSERT_TRUE(x->tippen(U"x"));
  ASSERT_TRUE(warten_bis([&] { return editortext() == "x"; })) << editortext();
  x->taste(XK_z, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return editortext() == vorher; })) << editortext();
  EXPECT_EQ(speichern(), teil);
}

TEST_F(VerlaufImFenster, DerVerlaufBleibtBeimKapitelwechsel) {
  hineinklicken();
  x->taste(XK_End, {XK_Control_L});
  ASSERT_TRUE(x->tippen(U"Mehr eins."));
  ASSERT_TRUE(warten_bis([&] { return editortext().ends_with("Mehr eins."); }));

  x->taste(XK_Down, {XK_Alt_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().navigation.aktuelles_kapitel == "b"; }));
  hineinklicken();
  x->taste(XK_End, {XK_Control_L});
  ASSERT_TRUE(x->tippen(U"Mehr zwei."));
  ASSERT_TRUE(warten_bis([&] { return editortext().ends_with("Mehr zwei."); }));

  x->taste(XK_Up, {XK_Alt_L});
  ASSERT_TRUE(warten_bis([&] { return l->zustand().navigation.aktuelles_kapitel == "a"; }));
  hineinklicken();
  x->taste(XK_z, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return !editortext().ends_with("Mehr eins."); })) << editortext();
  const std::string gespeichert = speichern();
  EXPECT_THAT(gespeichert, Not(HasSubstr("Mehr eins.")));
  EXPECT_THAT(gespeichert, HasSubstr("Zweites.\nMehr zwei."));
}

// Three paragraphs typed in one go with Enter Enter between them, left to the autosave: Strg+Z
// takes back only the last one, and Strg+S writes the first two.
TEST_F(VerlaufImFenster, StrgZNimmtNurDenLetztenAbsatzZurueck) {
  hineinklicken();
  x->taste(XK_End, {XK_Control_L});
  const std::string vorher = editortext();
  for (const std::u32string_view absatz : {U"Erster Absatz.", U"Zweiter Absatz."}) {
    ASSERT_TRUE(x->tippen(absatz));
    x->taste(XK_Return);
    x->taste(XK_Return);
  }
  ASSERT_TRUE(x->tippen(U"Dritter Absatz."));
  const std::string zwei = vorher + "Erster Absatz.\n\nZweiter Absatz.\n\n";
  ASSERT_TRUE(warten_bis([&] { return editortext() == zwei + "Dritter Absatz."; })) << editortext();
  ASSERT_TRUE(warten_bis([&] { return !app::ungespeichert(l->zustand()); }, 20000)) << l->zustand().status;
  ASSERT_THAT(datei(), HasSubstr("Zweiter Absatz.\n\nDritter Absatz.\n## Kapitel [b]"));

  x->taste(XK_z, {XK_Control_L});
  ASSERT_TRUE(warten_bis([&] { return editortext() == zwei; })) << editortext();
  const std::string gespeichert = speichern();
  EXPECT_THAT(gespeichert, HasSubstr("Erstes.\n\nErster Absatz.\n\nZweiter Absatz.\n\n## Kapitel [b]: Zwei"));
  EXPECT_THAT(gespeichert, Not(HasSubstr("Dritter")));
}

}  // namespace
