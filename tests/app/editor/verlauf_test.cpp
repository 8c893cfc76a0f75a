// The undo history of one editor: what groups into one step (never more than a paragraph's
// typing), what a new edit does to the steps undone, bringing a state back with its exact bytes,
// cursor and selection, what a step keeps, and a history that no longer fits its text.
#include "app/editor/verlauf.hpp"

#include <gtest/gtest.h>
#include <malloc.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace app {
namespace {

namespace a = texteditor::aenderung;
namespace h = texteditor::handlung;
using namespace std::chrono_literals;

// An editor with its history, driven as the update step drives them, on a clock of its own: each
// edit a few milliseconds after the one before.
struct Bearbeitet {
  texteditor::Editor editor;
  Verlauf verlauf;
  Verlauf::Zeitpunkt uhr{};

  explicit Bearbeitet(std::string_view text) : editor(text) {}
  void aendern(texteditor::Aenderung aenderung) {
    uhr += 30ms;
    verlauf.bearbeiten(editor, aenderung, uhr);
  }
  void tippen(std::u32string_view text) {
    for (char32_t c : text) aendern(c == U'\n' ? texteditor::Aenderung(a::Umbruch{}) : a::Tippen{c});
  }
  void bewegen(texteditor::Bewegung b) {
    verlauf.unterbrechen();
    texteditor::anwenden(editor, h::Bewegen{b});
  }
  void warten(std::chrono::milliseconds dauer) { uhr += dauer; }
  bool rueckgaengig() { return verlauf.rueckgaengig(editor).has_value(); }
  bool wiederholen() { return verlauf.wiederholen(editor).has_value(); }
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
  EXPECT_EQ(b.verlauf.rueckgaengig_moeglich(), 4u);

  ASSERT_TRUE(b.rueckgaengig());
  EXPECT_EQ(b.text(), "Anfang und\nme");
  ASSERT_TRUE(b.rueckgaengig());
  EXPECT_EQ(b.text(), "Anfang und\nmehr");
  ASSERT_TRUE(b.rueckgaengig());
  EXPECT_EQ(b.text(), "Anfang und\n");
  ASSERT_TRUE(b.rueckgaengig());
  EXPECT_EQ(b.text(), "Anfang");
  EXPECT_EQ(b.editor.puffer.cursor(), (texteditor::Position{0, 6}));
  EXPECT_FALSE(b.rueckgaengig());
  EXPECT_EQ(b.verlauf.rueckgaengig(b.editor).error(), "Nichts mehr rückgängig zu machen");

  ASSERT_TRUE(b.wiederholen());
  ASSERT_TRUE(b.wiederholen());
  EXPECT_EQ(b.text(), "Anfang und\nmehr");
  ASSERT_TRUE(b.wiederholen());
  EXPECT_EQ(b.text(), "Anfang und\nme");
  ASSERT_TRUE(b.wiederholen());
  EXPECT_EQ(b.text(), "> Anfang und\nme");
  EXPECT_EQ(b.verlauf.wiederholen(b.editor).error(), "Nichts zu wiederholen");
}

// Three paragraphs typed in one go: one undo takes back only the last, the next ones the line
// breaks and paragraphs before it, one at a time.
TEST(Verlauf, EinSchrittUmfasstHoechstensEinenAbsatz) {
  Bearbeitet b("## Kapitel\n\n");
  b.bewegen(texteditor::Bewegung::Textende);
  b.tippen(U"Erster Absatz.\n\nZweiter Absatz.\n\nDritter Absatz.");
  ASSERT_TRUE(b.rueckgaengig());
  EXPECT_EQ(b.text(), "## Kapitel\n\nErster Absatz.\n\nZweiter Absatz.\n\n");
  EXPECT_EQ(b.editor.puffer.cursor(), (texteditor::Position{6, 0}));
  ASSERT_TRUE(b.rueckgaengig());
  EXPECT_EQ(b.text(), "## Kapitel\n\nErster Absatz.\n\nZweiter Absatz.\n");
  ASSERT_TRUE(b.rueckgaengig());
  EXPECT_EQ(b.text(), "## Kapitel\n\nErster Absatz.\n\n");
  ASSERT_TRUE(b.wiederholen());
  ASSERT_TRUE(b.wiederholen());
  ASSERT_TRUE(b.wiederholen());
  EXPECT_EQ(b.text(), "## Kapitel\n\nErster Absatz.\n\nZweiter Absatz.\n\nDritter Absatz.");
}

// A pause of about a second ends a group of typing and a run of deletions; a deletion that takes
// a line break away ends its run; shorter pauses do not.
TEST(Verlauf, EinePauseUndEinGeloeschterUmbruchBeendenDieGruppe) {
  Bearbeitet b("");
  b.tippen(U"Erst");
  b.warten(900ms);
  b.tippen(U" langsam");
  b.warten(1200ms);
  b.tippen(U" weiter");
  ASSERT_TRUE(b.rueckgaengig());
  EXPECT_EQ(b.text(), "Erst langsam");
  ASSERT_TRUE(b.wiederholen());

  Bearbeitet l("eins\n\nzwei drei");
  l.bewegen(texteditor::Bewegung::Textende);
  for (int i = 0; i < 5; ++i) l.aendern(a::Ruecktaste{});
  l.warten(1500ms);
  for (int i = 0; i < 4; ++i) l.aendern(a::Ruecktaste{});
  l.aendern(a::Ruecktaste{});
  l.aendern(a::Ruecktaste{});
  l.aendern(a::Ruecktaste{});
  ASSERT_EQ(l.text(), "ein");
  ASSERT_TRUE(l.rueckgaengig());
  EXPECT_EQ(l.text(), "eins");
  ASSERT_TRUE(l.rueckgaengig());
  EXPECT_EQ(l.text(), "eins\n");
  ASSERT_TRUE(l.rueckgaengig());
  EXPECT_EQ(l.text(), "eins\n\nzwei");
  ASSERT_TRUE(l.rueckgaengig());
  EXPECT_EQ(l.text(), "eins\n\nzwei drei");
  EXPECT_FALSE(l.rueckgaengig());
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

// A deletion at the text's start changes nothing: it is no step and keeps what can be redone.
TEST(Verlauf, EineBearbeitungOhneWirkungIstKeinSchritt) {
  Bearbeitet b("Text");
  b.tippen(U"A");
  ASSERT_TRUE(b.rueckgaengig());
  b.bewegen(texteditor::Bewegung::Textanfang);
  b.aendern(a::Ruecktaste{});
  EXPECT_EQ(b.verlauf.rueckgaengig_moeglich(), 0u);
  ASSERT_TRUE(b.wiederholen());
  EXPECT_EQ(b.text(), "AText");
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

// A text replaced outside the editor (the editor then gets a new content with that text) is one
// step; undoing it replaces only the lines that differ, so the lines around keep their layout
// and marks, and brings the old text back byte for byte.
TEST(Verlauf, EinVonAussenErsetzterTextIstEinSchritt) {
  struct Fall {
    std::string jetzt, ziel;
    std::size_t ab;
  };
  for (const Fall& f : {Fall{"a\nb\nc\nd", "a\nB\nc\nd", 1}, Fall{"a\nb\nc", "a\nb\nX\nY\nc", 2},
                        Fall{"a\nb\nc\nd", "a\nd", 1}, Fall{"a\nb", "a\nb\n", 1}, Fall{"a\r\nb", "a\nb", 0},
                        Fall{"", "neu\n\nText", 0}, Fall{"x\ny", "", 0}}) {
    Verlauf verlauf;
    texteditor::Editor editor(f.jetzt);
    verlauf.ersetzen(editor.puffer, f.ziel);
    editor = texteditor::Editor(f.ziel);
    const auto bereich = verlauf.rueckgaengig(editor);
    ASSERT_TRUE(bereich) << f.jetzt;
    EXPECT_EQ(bereich->ab, f.ab) << f.jetzt;
    EXPECT_EQ(editor.puffer.text(), f.jetzt);
    ASSERT_TRUE(verlauf.wiederholen(editor)) << f.jetzt;
    EXPECT_EQ(editor.puffer.text(), f.ziel);
  }
  Verlauf verlauf;
  texteditor::Editor editor("eins\nzwei");
  verlauf.ersetzen(editor.puffer, "eins\nzwei");
  EXPECT_EQ(verlauf.rueckgaengig_moeglich(), 0u);
}

// A history whose text changed where it did not see it is dropped rather than put back into
// lines that are no longer its own.
TEST(Verlauf, EinVerlaufDerNichtMehrPasstWirdVerworfen) {
  Bearbeitet b("eins\nzwei\ndrei");
  b.bewegen(texteditor::Bewegung::Textende);
  b.tippen(U" vier");
  b.editor = texteditor::Editor("eins\nzwei\nanders");
  const auto ergebnis = b.verlauf.rueckgaengig(b.editor);
  ASSERT_FALSE(ergebnis);
  EXPECT_EQ(ergebnis.error(), "Der Verlauf passt nicht mehr zum Text und wurde verworfen");
  EXPECT_EQ(b.text(), "eins\nzwei\nanders");
  EXPECT_EQ(b.verlauf.rueckgaengig_moeglich(), 0u);

  // Typing on in a text the history did not see starts a step of its own.
  Bearbeitet c("eins\nzwei");
  c.bewegen(texteditor::Bewegung::Textende);
  c.tippen(U"x");
  c.editor = texteditor::Editor("null\neins\nzweix");
  c.editor.puffer.setzen({2, 5});
  c.tippen(U"y");
  ASSERT_TRUE(c.rueckgaengig());
  EXPECT_EQ(c.text(), "null\neins\nzweix");
}

// Any run of edits, selections and pauses is taken back to the first text and brought again to
// the last, byte for byte.
TEST(Verlauf, AllesZurueckUndWiederBringtDieTexteGenau) {
  const texteditor::Aenderung aenderungen[] = {a::Tippen{U'x'}, a::Tippen{U'ö'}, a::Umbruch{}, a::Ruecktaste{},
                                              a::Entfernen{},  a::Text{"p\r\nq"}, a::Text{""}};
  std::mt19937 zufall(11);
  for (int runde = 0; runde < 200; ++runde) {
    const std::string anfang = "eins zwei\r\ndrei\n\nvier fünf\rsechs\n\rsieben";
    Bearbeitet b(anfang);
    for (int i = 0; i < 60; ++i) {
      const std::size_t zeilen = b.editor.puffer.zeilen().size();
      if (zufall() % 3 == 0) {
        b.verlauf.unterbrechen();
        b.editor.puffer.setzen({zufall() % zeilen, zufall() % 8});
        if (zufall() % 3 == 0) b.editor.puffer.ziehen({zufall() % zeilen, zufall() % 8});
      }
      if (zufall() % 10 == 0) b.warten(1s);
      b.aendern(aenderungen[zufall() % std::size(aenderungen)]);
    }
    const std::string ende = b.text();
    while (b.rueckgaengig()) {
    }
    ASSERT_EQ(b.text(), anfang) << runde;
    while (b.wiederholen()) {
    }
    ASSERT_EQ(b.text(), ende) << runde;
  }
}

// The bytes the allocator handed out and has not got back.
std::size_t belegt() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// A hundred edits in as many places of a long chapter (46,500 words): each step keeps only the
// line it changed, not a copy of the chapter.
TEST(Verlauf, EinSchrittBehaeltNurWasErGeaendertHat) {
  const std::string satz = "Der Compiler prüft jede **Zeile** des Programms und meldet `Fehler` früh. ";
  std::string text;
  for (std::size_t woerter = 0; woerter < 46500; woerter += 6 * 12) {
    for (int i = 0; i < 6; ++i) text += satz;
    text += "\n\n";
  }
  Bearbeitet b(text);
  const std::size_t vorher = belegt();
  for (std::size_t i = 0; i < Verlauf::hoechstens; ++i) {
    b.verlauf.unterbrechen();
    b.editor.puffer.setzen({i * 12, 5});
    b.tippen(U"x");
  }
  ASSERT_EQ(b.verlauf.rueckgaengig_moeglich(), Verlauf::hoechstens);
  EXPECT_LT(belegt() - vorher, 1024u * 1024u);
}

}  // namespace
}  // namespace app
