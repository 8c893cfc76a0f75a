/*
 * Checks the editor's text buffer by setting or moving the cursor, applying an edit and comparing
 * text, cursor, selection and reported range. A position is a line index and a byte offset in that
 * line, so ä counts as two. An edit returns how many lines stay untouched in front and behind, and
 * the random run rebuilds a copy of the lines from those two numbers. Steps inside a test build on
 * the cursor and text left by the step before.
 */
#include "plattform/texteditor/puffer.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace texteditor {
namespace {

using namespace aenderung;

TEST(Puffer, EndungenBleibenBeiEinerAenderungAnderswoErhalten) {
  // The pair \n\r counts as one break, not two. The final \n opens a sixth, empty line whose
  // ending is Keins, hence six lines for five breaks.
  const std::string text = "eins\r\nzwei\ndrei\rvier\n\rfünf\n";
  Puffer puffer(text);
  ASSERT_EQ(puffer.zeilen().size(), 6u);
  EXPECT_EQ(puffer.zeilen()[0].ende, Zeilenende::CrLf);
  EXPECT_EQ(puffer.zeilen()[3].ende, Zeilenende::LfCr);
  EXPECT_EQ(puffer.zeilen()[5].ende, Zeilenende::Keins);
  EXPECT_EQ(puffer.text(), text);

  // The cursor sits behind "drei", whose ending is a lone \r; the three edits must leave it and
  // its neighbours' endings as they were.
  puffer.setzen({2, 4});
  puffer.aendern(Tippen{U'!'});
  puffer.aendern(Ruecktaste{});
  puffer.aendern(Text{"x"});
  EXPECT_EQ(puffer.text(), "eins\r\nzwei\ndreix\rvier\n\rfünf\n");
}

TEST(Puffer, EinAbschliessenderUmbruchBleibtGenauEiner) {
  for (const std::string text : {"a\n", "a\r\n", "", "a", "\n"}) {
    Puffer puffer(text);
    EXPECT_EQ(puffer.text(), text);
    puffer.bewegen(Bewegung::Textanfang);
    puffer.aendern(Tippen{U'b'});
    // "a\n" must become "ba\n", neither losing its final break nor gaining a second, and the empty
    // text just "b".
    EXPECT_EQ(puffer.text(), "b" + text);
  }
}

TEST(Puffer, UmbruchUebernimmtDieEndungDerZeile) {
  Puffer puffer("ab\r\ncd");
  puffer.setzen({0, 1});
  // No line stays untouched in front and one does behind: "ab" is split, "cd" is left alone.
  EXPECT_EQ(puffer.aendern(Umbruch{}), (Aenderungsbereich{0, 1}));
  EXPECT_EQ(puffer.text(), "a\r\nb\r\ncd");
  EXPECT_EQ(puffer.cursor(), (Position{1, 0}));
  puffer.bewegen(Bewegung::Textende);
  // The last line has no ending of its own, so the new break comes out as \r\n like that of the
  // line before.
  puffer.aendern(Umbruch{});
  EXPECT_EQ(puffer.text(), "a\r\nb\r\ncd\r\n");
}

TEST(Puffer, LoeschenVerbindetZeilenUndNimmtGanzeZeichen) {
  Puffer puffer("äb\r\ncö");
  puffer.setzen({1, 0});
  // One backspace at a line start removes the whole \r\n. Both lines take part, so none is
  // untouched, and the cursor lands at byte 3: two for ä, one for b.
  EXPECT_EQ(puffer.aendern(Ruecktaste{}), (Aenderungsbereich{0, 0}));
  EXPECT_EQ(puffer.text(), "äbcö");
  EXPECT_EQ(puffer.cursor(), (Position{0, 3}));
  puffer.bewegen(Bewegung::Textende);
  puffer.aendern(Ruecktaste{});
  EXPECT_EQ(puffer.text(), "äbc");
  puffer.bewegen(Bewegung::Textanfang);
  puffer.aendern(Entfernen{});
  EXPECT_EQ(puffer.text(), "bc");
  puffer.bewegen(Bewegung::Textanfang);
  puffer.aendern(Ruecktaste{});
  EXPECT_EQ(puffer.text(), "bc");
}

TEST(Puffer, MehrzeiligesEinfuegenErsetztDieAuswahl) {
  Puffer puffer("eins zwei\ndrei");
  puffer.setzen({0, 5});
  puffer.erweitern(Bewegung::Textende);
  EXPECT_EQ(puffer.auswahl_text(), "zwei\ndrei");
  // The selection spans both lines, so none stays untouched. The pasted \r\n turns into the
  // buffer's \n.
  EXPECT_EQ(puffer.aendern(Text{"A\r\nB"}), (Aenderungsbereich{0, 0}));
  EXPECT_EQ(puffer.text(), "eins A\nB");
  EXPECT_EQ(puffer.cursor(), (Position{1, 1}));
  EXPECT_FALSE(puffer.auswahl());
}

// A pasted text takes the endings of the line it goes into, as a typed line break does; the
// line after it keeps its own.
TEST(Puffer, EingesetzterTextNimmtDieZeilenendenDerDatei) {
  struct Fall {
    std::string datei;
    Position an;
    std::string einsetzen, danach;
  };
  for (const Fall& f : {Fall{"a\nb\n", {0, 1}, "x\r\ny\r\n", "ax\ny\n\nb\n"},
                        Fall{"a\r\nb\r\n", {0, 1}, "x\ny\n", "ax\r\ny\r\n\r\nb\r\n"},
                        Fall{"a\nb", {0, 1}, "x\ry\n\rz", "ax\ny\nz\nb"},
                        Fall{"a\r\nb\n", {0, 1}, "x\ny", "ax\r\ny\r\nb\n"},
                        Fall{"a", {0, 1}, "x\r\ny", "ax\ny"},
                        Fall{"a\r\nb", {1, 1}, "x\ny", "a\r\nbx\r\ny"}}) {
    Puffer puffer(f.datei);
    puffer.setzen(f.an);
    puffer.aendern(Text{f.einsetzen});
    EXPECT_EQ(puffer.text(), f.danach) << f.datei << " + " << f.einsetzen;
  }
}

TEST(Puffer, BewegungenAnZeilenUndTextenden) {
  Puffer puffer("Hallo, Welt\nkurz\nnoch länger");
  struct Fall { Bewegung bewegung; Position erwartet; };
  // The moves form one chain, each starting where the last one ended, so adding or removing a row
  // shifts those after it. Up in the first line goes to the text start, down in the last to the
  // text end. {2, 12} closes "noch länger": eleven characters, twelve bytes.
  const Fall faelle[] = {
      {Bewegung::WortRechts, {0, 5}},  {Bewegung::WortRechts, {0, 7}}, {Bewegung::WortRechts, {0, 11}},
      {Bewegung::WortRechts, {1, 0}},  {Bewegung::Zeilenende, {1, 4}}, {Bewegung::Runter, {2, 4}},
      {Bewegung::Hoch, {1, 4}},        {Bewegung::Hoch, {0, 4}},      {Bewegung::Hoch, {0, 0}},
      {Bewegung::Links, {0, 0}},       {Bewegung::Textende, {2, 12}},  {Bewegung::WortLinks, {2, 5}},
      {Bewegung::Links, {2, 4}},       {Bewegung::Zeilenanfang, {2, 0}}, {Bewegung::Links, {1, 4}},
      {Bewegung::Rechts, {2, 0}},      {Bewegung::SeiteHoch, {0, 0}},  {Bewegung::SeiteRunter, {2, 0}},
      {Bewegung::Runter, {2, 12}},
  };
  for (const auto& fall : faelle) {
    puffer.bewegen(fall.bewegung);
    EXPECT_EQ(puffer.cursor(), fall.erwartet) << static_cast<int>(fall.bewegung);
  }
}

TEST(Puffer, SenkrechtHaeltDieZeichenspalte) {
  Puffer puffer("äöü\nab\nxyzw");
  // Byte 6 is character column 3. "ab" is too short and stops the cursor at 2, but the wanted
  // column is kept, so the next step down reaches 3.
  puffer.setzen({0, 6});
  puffer.bewegen(Bewegung::Runter);
  EXPECT_EQ(puffer.cursor(), (Position{1, 2}));
  puffer.bewegen(Bewegung::Runter);
  EXPECT_EQ(puffer.cursor(), (Position{2, 3}));
}

TEST(Puffer, BewegenMitAuswahlSpringtAnIhrEnde) {
  Puffer puffer("abcdef");
  puffer.setzen({0, 4});
  puffer.erweitern(Bewegung::Links);
  puffer.erweitern(Bewegung::Links);
  EXPECT_EQ(puffer.auswahl_text(), "cd");
  // The cursor stands at 2 and the anchor at 4: a plain move right goes to the selection's right
  // end, not one step on to 3.
  puffer.bewegen(Bewegung::Rechts);
  EXPECT_EQ(puffer.cursor(), (Position{0, 4}));
  EXPECT_FALSE(puffer.auswahl());
}

TEST(Puffer, AuswahlNachZeichenWoertenUndZeilen) {
  Puffer puffer("Ein schönes Wort.\nZweite Zeile");
  puffer.setzen({0, 6});
  puffer.wort_waehlen();
  EXPECT_EQ(puffer.auswahl()->art, AuswahlArt::Woerter);
  // The anchor stays at the byte where the cursor was; only the selected text is widened to whole
  // words.
  EXPECT_EQ(puffer.auswahl()->anker, (Position{0, 6}));
  EXPECT_EQ(puffer.auswahl_text(), "schönes");
  puffer.erweitern(Bewegung::WortRechts);
  EXPECT_EQ(puffer.auswahl_text(), "schönes Wort");

  puffer.setzen({0, 18});
  puffer.wort_waehlen();
  EXPECT_EQ(puffer.auswahl_text(), ".");

  puffer.setzen({0, 2});
  puffer.zeile_waehlen();
  EXPECT_EQ(puffer.auswahl()->art, AuswahlArt::Zeilen);
  EXPECT_EQ(puffer.auswahl_text(), "Ein schönes Wort.");
  puffer.setzen({1, 2});
  puffer.zeile_waehlen();
  EXPECT_EQ(puffer.auswahl_text(), "Zweite Zeile");

  puffer.alles_waehlen();
  EXPECT_EQ(puffer.auswahl_text(), puffer.text());

  puffer.setzen({1, 3});
  // Byte 99 is clamped to the line end, so the selection holds the line break and "Zwe".
  puffer.ziehen({0, 99});
  EXPECT_EQ(puffer.auswahl()->anker, (Position{1, 3}));
  EXPECT_EQ(puffer.auswahl_text(), "\nZwe");
}

TEST(Puffer, SetzenKlemmtAufZeichengrenzen) {
  Puffer puffer("ä\nb");
  // Byte 1 lies inside the two-byte ä and is pulled back to its start.
  puffer.setzen({0, 1});
  EXPECT_EQ(puffer.cursor(), (Position{0, 0}));
  puffer.setzen({7, 7});
  EXPECT_EQ(puffer.cursor(), (Position{1, 1}));
}

// Whoever keeps figures per line replaces the lines an edit reports by the buffer's new ones; after
// any run of edits that must give the buffer's lines again. The lines announced before an edit
// are at least those it replaces.
TEST(Puffer, GemeldeterBereichErsetztGenauDieGeaendertenZeilen) {
  using Zeilen = std::vector<std::pair<std::string, Zeilenende>>;
  const auto abbild = [](const Puffer& p) {
    Zeilen z;
    for (const Zeile& zeile : p.zeilen()) z.emplace_back(zeile.text, zeile.ende);
    return z;
  };
  const Aenderung aenderungen[] = {Tippen{U'x'}, Tippen{U' '},       Tippen{U'ö'}, Text{"a\r\nb\nc"}, Text{""},
                                   Text{"\n"},   Umbruch{},          Ruecktaste{}, Entfernen{},         Text{"\r\n\r\n"}};
  Puffer puffer("eins zwei\r\ndrei\n\nvier fünf\rsechs\n\rsieben");
  Zeilen gehalten = abbild(puffer);
  // The fixed seed repeats the same edits in each run, so a step number printed on failure can be
  // found again.
  std::mt19937 zufall(7);
  for (int schritt = 0; schritt < 3000; ++schritt) {
    const std::size_t zeilen = puffer.zeilen().size();
    // Offsets up to 11 may lie past the line end or inside a character, which brings the clamping
    // into the run.
    puffer.setzen({zufall() % zeilen, zufall() % 12});
    if (zufall() % 4 == 0) puffer.ziehen({zufall() % zeilen, zufall() % 12});
    const Aenderung& aenderung = aenderungen[zufall() % std::size(aenderungen)];
    // Has to be asked before the edit, as it counts in the old lines: bis is one past the last
    // affected line, so zeilen - bis lines lie behind.
    const auto [von, bis] = puffer.betroffene_zeilen(aenderung);
    const Aenderungsbereich b = puffer.aendern(aenderung);
    const Zeilen jetzt = abbild(puffer);
    // The lines announced before the edit hold every line it replaced.
    ASSERT_GE(b.ab, von) << schritt;
    ASSERT_GE(b.hinten, zeilen - bis) << schritt;
    // Front and back must not overlap in the old or the new lines, or the iterator ranges below
    // would run backwards.
    ASSERT_LE(b.ab + b.hinten, gehalten.size()) << schritt;
    ASSERT_LE(b.ab + b.hinten, jetzt.size()) << schritt;
    // A break typed into the middle of three lines reports {1, 1}: one old line goes out and two
    // new ones come in.
    gehalten.erase(gehalten.begin() + static_cast<long>(b.ab), gehalten.end() - static_cast<long>(b.hinten));
    gehalten.insert(gehalten.begin() + static_cast<long>(b.ab), jetzt.begin() + static_cast<long>(b.ab),
                    jetzt.end() - static_cast<long>(b.hinten));
    ASSERT_EQ(gehalten, jetzt) << schritt;
    // The text stays small enough for edits to reach every line.
    if (puffer.text().size() > 400) {
      puffer = Puffer("neu\r\nangefangen\n");
      // Replacing the whole buffer reports no range, so the copy is taken afresh.
      gehalten = abbild(puffer);
    }
  }
}

// Lines swapped in come back byte for byte with their endings, and the lines taken out are
// handed back, so that swapping again restores the text.
TEST(Puffer, ZeilenTauschenUndZurueck) {
  const std::string text = "eins\r\nzwei\ndrei\rvier";
  Puffer puffer(text);
  puffer.setzen({3, 4});
  std::vector<Zeile> neu{{"A", Zeilenende::LfCr}, {"B", Zeilenende::CrLf}, {"C", Zeilenende::Lf}};
  EXPECT_EQ(puffer.zeilen_tauschen(1, 2, neu), (Aenderungsbereich{1, 1}));
  EXPECT_EQ(puffer.text(), "eins\r\nA\n\rB\r\nC\nvier");
  ASSERT_EQ(neu.size(), 2u);
  EXPECT_EQ(neu[0].text, "zwei");
  EXPECT_EQ(puffer.cursor(), (Position{3, 1}));
  EXPECT_EQ(puffer.zeilen_tauschen(1, 3, neu), (Aenderungsbereich{1, 1}));
  EXPECT_EQ(puffer.text(), text);
  std::vector<Zeile> ende{{"x", Zeilenende::Keins}};
  puffer.zeilen_tauschen(0, 4, ende);
  EXPECT_EQ(puffer.text(), "x");
  EXPECT_EQ(puffer.cursor(), (Position{0, 1}));
}

}  // namespace
}  // namespace texteditor
