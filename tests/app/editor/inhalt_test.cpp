/*
 * Checks that the content keeps each line's own ending through loading and editing, and how caret
 * and selection are read back. Changes go through the access returned by schreiben(), which must
 * be gone before the content is read: reading during a write ends the program, and so does reading
 * a moved-from content.
 */
#include "app/editor/inhalt.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(EditorInhalt, TextKommtByteGenauZurueck) {
  // The last text mixes a lone CR, LF before CR, and CR LF, so normalising to one ending would
  // fail here.
  for (const std::string text : {"", "eins\r\nzwei\ndrei", "Ende\n", "a\rb\n\rc\r\n"}) {
    EXPECT_EQ(editor_text(EditorInhalt(text)), text);
  }
}

TEST(EditorInhalt, ZeilenVerbindenLiefertZeilenMitIhrenEnden) {
  EditorInhalt inhalt("a\r\nb\n");
  ZeilenVerbinden verbinden(inhalt);
  EXPECT_EQ(verbinden.naechste(), (std::pair{std::string("a"), texteditor::Zeilenende::CrLf}));
  EXPECT_EQ(verbinden.naechste(), (std::pair{std::string("b"), texteditor::Zeilenende::Lf}));
  // A final line break leaves an empty last line without an ending; only after it does nullopt
  // report the end.
  EXPECT_EQ(verbinden.naechste(), (std::pair{std::string(""), texteditor::Zeilenende::Keins}));
  EXPECT_EQ(verbinden.naechste(), std::nullopt);
}

TEST(EditorInhalt, EineAenderungAnderswoLaesstDieEndungenStehen) {
  EditorInhalt inhalt("eins\r\nzwei\ndrei\n");
  {
    auto schreiben = inhalt.schreiben();
    schreiben->puffer.setzen({1, 4});
    schreiben->puffer.aendern(texteditor::aenderung::Text{" und mehr"});
  }
  EXPECT_EQ(editor_text(inhalt), "eins\r\nzwei und mehr\ndrei\n");
}

TEST(EditorInhalt, CursorUndAnkerJederAuswahlart) {
  EditorInhalt inhalt("ein Wort\nzweite Zeile");
  EXPECT_EQ(cursor_lesen(inhalt), (CursorStand{0, 0, std::nullopt}));
  EXPECT_EQ(auswahl_text(inhalt), std::nullopt);

  inhalt.schreiben()->puffer.setzen({0, 5});
  inhalt.schreiben()->puffer.wort_waehlen();
  // For a word selection the anchor equals the caret, column 5, although the selected text covers
  // columns 4 to 7.
  EXPECT_EQ(cursor_lesen(inhalt), (CursorStand{0, 5, std::pair{0u, 5u}}));
  EXPECT_EQ(auswahl_text(inhalt), "Wort");

  inhalt.schreiben()->puffer.setzen({1, 2});
  inhalt.schreiben()->puffer.zeile_waehlen();
  EXPECT_EQ(cursor_lesen(inhalt), (CursorStand{1, 2, std::pair{1u, 2u}}));
  EXPECT_EQ(auswahl_text(inhalt), "zweite Zeile");

  inhalt.schreiben()->puffer.setzen({1, 6});
  inhalt.schreiben()->puffer.erweitern(texteditor::Bewegung::Hoch);
  EXPECT_EQ(cursor_lesen(inhalt), (CursorStand{0, 6, std::pair{1u, 6u}}));
  EXPECT_EQ(auswahl_text(inhalt), "rt\nzweite");
}

TEST(EditorInhaltTod, LesenWaehrendDesSchreibensBeendetDasProgramm) {
  EditorInhalt inhalt("x");
  EXPECT_DEATH(
      {
        auto schreiben = inhalt.schreiben();
        (void)editor_text(inhalt);
      },
      "borrowed");
}

TEST(EditorInhaltTod, InhaltOhneEditorBeendetDasProgramm) {
  EditorInhalt inhalt("x");
  EditorInhalt neu(std::move(inhalt));
  EXPECT_DEATH((void)editor_text(inhalt), "Editor should always be initialized");
}

}  // namespace
}  // namespace app
