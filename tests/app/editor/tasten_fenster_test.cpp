// Keys in the chapter on a German layout, through XTest: umlauts are typed, and Strg with a key
// that no command holds types nothing.
#include "gemeinsam/fenstertest.hpp"

#include <gmock/gmock.h>

#include "app/editor/inhalt.hpp"

namespace {

using testhilfe::warten_bis;

class TastenImKapitel : public testhilfe::Fenstertest {};

TEST_F(TastenImKapitel, StrgMitEinerTasteOhneBefehlTipptNichts) {
  ASSERT_TRUE(testhilfe::eigene_anzeige("de"));
  x->abgleichen();
  const auto editortext = [&] { return app::editor_text(l->zustand().navigation.kapitel_inhalt); };
  QWidget* editor = l->baum().finde("kapitel-editor");
  ASSERT_NE(editor, nullptr);
  x->klicken(*editor, {editor->width() / 2, editor->height() / 2});
  ASSERT_TRUE(warten_bis([&] { return editor->hasFocus(); }));
  // The click can leave the caret anywhere in the text; from the end, the typed words come last,
  // as the ends_with check needs.
  x->taste(XK_End, {XK_Control_L});
  ASSERT_TRUE(x->tippen(U"Grüße"));
  // A key that types nothing gives no change to wait for, so the words typed afterwards mark the
  // end: a stray character would stand between "Grüße" and " und Öl".
  x->taste(XK_adiaeresis, {XK_Control_L});
  x->taste(XK_udiaeresis, {XK_Control_L, XK_Shift_L});
  x->taste(XK_odiaeresis, {XK_Control_L, XK_Alt_L});
  x->taste(XK_ssharp, {XK_Control_L});
  x->taste(XK_numbersign, {XK_Control_L});
  ASSERT_TRUE(x->tippen(U" und Öl"));
  ASSERT_TRUE(warten_bis([&] { return editortext().ends_with("Grüße und Öl"); })) << editortext();
  x->taste(XK_s, {XK_Control_L});
  // The file is read only after the status reports the save, since until then it may hold the old
  // text.
  ASSERT_TRUE(warten_bis([&] { return l->zustand().status.starts_with("Gespeichert um "); })) << l->zustand().status;
  EXPECT_THAT(testhilfe::datei_lesen(tmp / "buch/teil-1.md"), ::testing::HasSubstr("Text.\nGrüße und Öl"));
}

}  // namespace
