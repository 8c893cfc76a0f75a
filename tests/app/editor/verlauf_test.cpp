// The undo history of one editor: what groups into one step, what a new edit does to the steps
// undone, and bringing a state back with its exact bytes, cursor and selection.
#include "app/editor/verlauf.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

namespace a = texteditor::aenderung;
namespace h = texteditor::handlung;

// An editor with its history, driven as the update step drives them.
struct Bearbeitet {
  texteditor::Editor editor;
  Verlauf verlauf;

  explicit Bearbeitet(std::string_view text) : editor(text) {}
  void aendern(texteditor::Aenderung aenderung) {
    verlauf.vor_bearbeitung(schrittart(aenderung), [&] { return stand_lesen(editor.puffer); });
    texteditor::anwenden(editor, h::Aendern{std::move(aenderung)});
  }
  void tippen(std::u32string_view text) {
    for (char32_t c : text) aendern(a::Tippen{c});
  }
  void bewegen(texteditor::Bewegung b) {
    verlauf.unterbrechen();
    texteditor::anwenden(editor, h::Bewegen{b});
  }
  bool rueckgaengig() { return herstellen(verlauf.rueckgaengig(stand_lesen(editor.puffer))); }
  bool wiederholen() { return herstellen(verlauf.wiederholen(stand_lesen(editor.puffer))); }
  bool herstellen(const std::optional<Editorstand>& stand) {
    if (stand) stand_herstellen(editor, *stand);
    return stand.has_value();
  }
  std::string text() const { return editor.puffer.text(); }
};

TEST(Verlauf, TippenIstEinSchrittLoeschenEinAndererUndEineBewegungTrennt) {
  Bearbeitet b("Anfang");
  b.bewegen(texteditor::Bewegung::Textende);
  b.tippen(U" und");
  b.aendern(a::Umbruch{});
  b.tippen(U"mehr");
  b.aendern(a::Ruecktaste{});
  b.aendern(a::Ruecktaste{});
  b.bewegen(texteditor::Bewegung::Textanfang);
  b.tippen(U"> ");
  ASSERT_EQ(b.text(), "> Anfang und\nme");
  EXPECT_EQ(b.verlauf.rueckgaengig_moeglich(), 3u);

  ASSERT_TRUE(b.rueckgaengig());
  EXPECT_EQ(b.text(), "Anfang und\nme");
  ASSERT_TRUE(b.rueckgaengig());
  EXPECT_EQ(b.text(), "Anfang und\nmehr");
  ASSERT_TRUE(b.rueckgaengig());
  EXPECT_EQ(b.text(), "Anfang");
  EXPECT_EQ(b.editor.puffer.cursor(), (texteditor::Position{0, 6}));
  EXPECT_FALSE(b.rueckgaengig());

  ASSERT_TRUE(b.wiederholen());
  ASSERT_TRUE(b.wiederholen());
  EXPECT_EQ(b.text(), "Anfang und\nme");
}

TEST(Verlauf, EinEingesetzterTextIstImmerEinSchrittFuerSich) {
  Bearbeitet b("Ein Hauss.");
  b.editor.puffer.setzen({0, 4});
  b.editor.puffer.ziehen({0, 9});
  b.verlauf.unterbrechen();
  b.aendern(a::Text{"Haus"});
  b.aendern(a::Text{" am See"});
  b.tippen(U"!");
  ASSERT_EQ(b.text(), "Ein Haus am See!.");
  ASSERT_TRUE(b.rueckgaengig());
  ASSERT_TRUE(b.rueckgaengig());
  EXPECT_EQ(b.text(), "Ein Haus.");
  ASSERT_TRUE(b.rueckgaengig());
  EXPECT_EQ(b.text(), "Ein Hauss.");
  // The replaced word is selected again, as it was.
  EXPECT_EQ(b.editor.puffer.auswahl_text(), "Hauss");
}

TEST(Verlauf, EineNeueBearbeitungVergisstDasRueckgaengigGemachte) {
  Bearbeitet b("");
  b.tippen(U"eins");
  b.bewegen(texteditor::Bewegung::Zeilenanfang);
  b.tippen(U"zwei ");
  ASSERT_TRUE(b.rueckgaengig());
  EXPECT_EQ(b.verlauf.wiederholen_moeglich(), 1u);
  b.tippen(U"drei ");
  EXPECT_EQ(b.verlauf.wiederholen_moeglich(), 0u);
  EXPECT_FALSE(b.wiederholen());
  EXPECT_EQ(b.text(), "drei eins");
  ASSERT_TRUE(b.rueckgaengig());
  ASSERT_TRUE(b.rueckgaengig());
  EXPECT_EQ(b.text(), "");
}

TEST(Verlauf, AllesMarkiertUndUeberschriebenKommtByteGenauZurueck) {
  const std::string kapitel = "## Titel\r\n\r\nErster Absatz.\nZweiter\rDritter\n\rEnde";
  Bearbeitet b(kapitel);
  b.editor.puffer.setzen({2, 3});
  b.verlauf.unterbrechen();
  texteditor::anwenden(b.editor, h::AllesWaehlen{});
  b.tippen(U"x");
  ASSERT_EQ(b.text(), "x");
  ASSERT_TRUE(b.rueckgaengig());
  EXPECT_EQ(b.text(), kapitel);
  EXPECT_EQ(b.editor.puffer.auswahl_text(), kapitel);
  ASSERT_TRUE(b.wiederholen());
  EXPECT_EQ(b.text(), "x");
}

// Bringing a state back replaces only the lines that differ, so the lines around keep their
// layout and marks.
TEST(Verlauf, HerstellenErsetztNurDieZeilenDieSichUnterscheiden) {
  struct Fall {
    std::string jetzt, ziel;
    std::size_t ab;
  };
  for (const Fall& f : {Fall{"a\nb\nc\nd", "a\nB\nc\nd", 1}, Fall{"a\nb\nc", "a\nb\nX\nY\nc", 2},
                        Fall{"a\nb\nc\nd", "a\nd", 1}, Fall{"a\nb", "a\nb\n", 1}, Fall{"a\r\nb", "a\nb", 0},
                        Fall{"", "neu\n\nText", 0}, Fall{"x\ny", "", 0}, Fall{"eins\nzwei", "eins\nzwei", 9}}) {
    texteditor::Editor editor(f.jetzt);
    const texteditor::Puffer ziel(f.ziel);
    const auto bereich = stand_herstellen(editor, stand_lesen(ziel));
    EXPECT_EQ(editor.puffer.text(), f.ziel) << f.jetzt;
    if (f.jetzt == f.ziel) {
      EXPECT_FALSE(bereich);
    } else {
      ASSERT_TRUE(bereich) << f.jetzt;
      EXPECT_EQ(bereich->ab, f.ab) << f.jetzt;
    }
  }
}

}  // namespace
}  // namespace app
