/*
 * Feeds text lines to a Markierer and compares the kinds it gives to the bytes with a picture
 * string of one character per byte. The fixture builds the settings and shares its lists of
 * findings and marks with the marker, so a test can put findings in before marking and read the
 * marks afterwards under their lock. Lines go in one after another, because the marker carries a
 * line number and a state such as an open code block from each line to the next; zeile_geaendert
 * takes both back to an earlier line. The last test checks the font and colour given to a kind.
 */
#include "app/markierung/markierer.hpp"

#include <gtest/gtest.h>

#include "app/design/design.hpp"
#include "app/design/schriften.hpp"
#include "app/rechtschreibung/laden.hpp"

namespace app {
namespace {

using Zustand = ZeilenZustand::Art;

// One digit per byte (the kind), "." for an unmarked byte.
std::string arten_bild(const std::vector<Spanne>& spannen, std::size_t laenge) {
  std::string bild(laenge, '.');
  for (const auto& s : spannen) {
    // The end of a span is exclusive and must lie within the line, since bild has just laenge
    // bytes. Where spans overlap, the later one in the list wins.
    for (std::size_t i = s.von; i < s.bis; ++i) bild[i] = static_cast<char>('0' + static_cast<int>(s.art));
  }
  return bild;
}

class MarkiererTest : public ::testing::Test {
 protected:
  // The findings, marks and checker go in as the fixture holds them at this moment, so a test that
  // needs the dictionary has to set pruefer before this call. The own words and stil_arten are new
  // and empty each time.
  MarkiererEinstellungen einstellungen(bool typst) {
    MarkiererEinstellungen e;
    e.eigene_woerter = std::make_shared<Woertermenge>();
    e.befunde = befunde;
    e.marken = marken;
    e.stil_arten = std::make_shared<std::vector<std::uint8_t>>();
    e.stil_marken = stil_marken;
    e.stand = 1;
    e.pruefer = pruefer;
    e.typst = typst;
    return e;
  }
  // Each call moves the marker on by one line, so the order of calls is the order of the lines in
  // the text.
  std::string markieren(Markierer& m, std::string_view zeile) { return arten_bild(m.zeile_markieren(zeile), zeile.size()); }
  std::vector<std::string> alle(Markierer& m, std::vector<std::string_view> zeilen) {
    std::vector<std::string> bilder;
    for (auto z : zeilen) bilder.push_back(markieren(m, z));
    return bilder;
  }

  std::shared_ptr<std::vector<Befundbereich>> befunde = std::make_shared<std::vector<Befundbereich>>();
  std::shared_ptr<ZeilenMarken> marken = std::make_shared<ZeilenMarken>();
  std::shared_ptr<StilMarken> stil_marken = std::make_shared<StilMarken>();
  std::shared_ptr<Rechtschreibpruefer> pruefer;
};

TEST_F(MarkiererTest, MarkdownZeilen) {
  struct Fall { std::string_view zeile, bild; };
  const Fall faelle[] = {
      {"## Kopf", "7771111"},
      {"####### x", "........."},
      {"#Kopf", "....."},
      {"  > Zitat", "007000000"},
      {"- Punkt", "7......"},
      {"1234. x", "......."},
      {"12. x", "777.."},
      {"a **b** c **d", "..77277......"},
      {"a `b` c", "..767.."},
      {"siehe @kap:x, dann", "......444444......"},
      {"[a](b", "....."},
      {"[a b](u)", "7...7777"},
      {"]( ohne", "......."},
  };
  // A new marker per case keeps the state and line number of one case out of the next. Without a
  // dictionary no word is reported as unknown, so only the markup shows in the picture.
  for (const auto& fall : faelle) {
    Markierer m(einstellungen(false));
    EXPECT_EQ(markieren(m, fall.zeile), fall.bild) << fall.zeile;
  }
}

TEST_F(MarkiererTest, ZaeuneOeffnenUndSchliessenCodebloecke) {
  Markierer m(einstellungen(false));
  // Closing takes the same character as opening: "``` " ends the block despite its trailing blank,
  // while "```" inside the "~~~" block is content and gives 666. Four blanks of indent, or a
  // backtick after the fence as in "```a`b", make the line inline code instead of a fence. The
  // last line opens a block with four backticks.
  EXPECT_EQ(alle(m, {"```rust", "x", "", "``` ", "``", "    ```", "```a`b", "~~~", "```", "~~~~", "````"}),
            (std::vector<std::string>{"7777777", "6", "", "7777", "77", "....77.", "77767.", "777", "666", "7777",
                                      "7777"}));
  EXPECT_EQ(m.zustand().art, Zustand::Codeblock);
  EXPECT_EQ(m.zustand().zeichen, '`');
  // The open block began with four backticks, so three are content and only the five on the next
  // line are long enough to close it.
  EXPECT_EQ(markieren(m, "```"), "666");
  EXPECT_EQ(markieren(m, "`````"), "77777");
  EXPECT_EQ(m.zustand().art, Zustand::Normal);
}

TEST_F(MarkiererTest, VierBacktickSchliessenEinenDreierblock) {
  Markierer m(einstellungen(true));
  alle(m, {"```", "x", "````"});
  EXPECT_EQ(m.zustand().art, Zustand::Normal);
  // In Typst mode tildes open no block, so the state stays Normal and the text after them is
  // unmarked.
  markieren(m, "~~~");
  EXPECT_EQ(m.zustand().art, Zustand::Normal);
  EXPECT_EQ(markieren(m, "Text"), "....");
}

TEST_F(MarkiererTest, BefundeUeberMehrereZeilen) {
  befunde->push_back({3, 5, 5, 2});
  befunde->push_back({0, 2, 0, 40});
  Markierer m(einstellungen(false));
  const auto bilder = alle(m, {"abcdefgh", "abcdefgh", "abcdefgh", "abcdefgh", "abcdefgh", "abcdefgh"});
  EXPECT_EQ(bilder[0], "........");
  EXPECT_EQ(bilder[3], ".....999");
  EXPECT_EQ(bilder[4], "99999999");
  EXPECT_EQ(bilder[5], "99......");
  std::lock_guard sperre(marken->sperre);
  ASSERT_EQ(marken->zeilen.size(), 6u);
  ASSERT_EQ(marken->zeilen[4].size(), 1u);
  EXPECT_TRUE(marken->zeilen[4][0].ist_befund);
  EXPECT_EQ(marken->zeilen[4][0].farbe, aktuelle_farben().warnung);
}

TEST_F(MarkiererTest, UnbekannteWoerterMitWoerterbuch) {
  auto geladen = woerterbuch_laden("de-DE", "");
  ASSERT_TRUE(geladen) << geladen.error();
  pruefer = *geladen;
  // The finding covers bytes 4 to 11 of the second line, which is the unknown word and two bytes
  // more. There the finding's kind 9 replaces the spelling kind 8, and the line keeps a single
  // mark. In the first line the unknown word wins over the bold text around it.
  befunde->push_back({1, 4, 1, 12});
  Markierer m(einstellungen(false));
  EXPECT_EQ(markieren(m, "Das **Qxwrzt** ist gut"), "....7788888877........");
  EXPECT_EQ(markieren(m, "Ein Qxwrzt kommt"), "....99999999....");
  std::lock_guard sperre(marken->sperre);
  ASSERT_EQ(marken->zeilen[0].size(), 1u);
  EXPECT_EQ(marken->zeilen[0][0], (Marke{6, 12, aktuelle_farben().gefahr, false}));
  ASSERT_EQ(marken->zeilen[1].size(), 1u);
  EXPECT_TRUE(marken->zeilen[1][0].ist_befund);
}

// Marking again below an edit reuses what an unchanged line gave, but only while its start
// state, the settings and the design are the same.
TEST_F(MarkiererTest, ErneutesMarkierenFolgtZustandEinstellungenUndDesign) {
  auto geladen = woerterbuch_laden("de-DE", "");
  ASSERT_TRUE(geladen) << geladen.error();
  pruefer = *geladen;
  Markierer m(einstellungen(false));
  alle(m, {"Ein Qxwrzt", "```", "Ein Qxwrzt"});
  m.zeile_geaendert(1);
  EXPECT_EQ(alle(m, {"Text", "Ein Qxwrzt"}), (std::vector<std::string>{"....", "....888888"}))
      << "the fence went away: the third line is text again";
  {
    std::lock_guard sperre(marken->sperre);
    ASSERT_EQ(marken->zeilen.size(), 3u);
    EXPECT_EQ(marken->zeilen[2].size(), 1u) << "the marks of a line taken over are written again";
  }

  auto neu = einstellungen(false);
  neu.stand = 2;
  // The settings hold the own words as a pointer to const, hence the cast. The set was made by the
  // einstellungen call just above, so the settings the marker already has don't change with it.
  std::const_pointer_cast<Woertermenge>(neu.eigene_woerter)->insert("Qxwrzt");
  m.update(neu);
  EXPECT_EQ(markieren(m, "Ein Qxwrzt"), "..........") << "new own words are checked again";

  auto ohne_wort = einstellungen(false);
  // These settings bring a new, empty set of own words, so the word is unknown again and has a
  // mark whose colour can be compared.
  ohne_wort.stand = 3;
  m.update(ohne_wort);
  markieren(m, "Ein Qxwrzt");
  const auto vorher = aktuelle_farben().gefahr;
  darstellung().hell = !darstellung().hell;
  const auto nachher = aktuelle_farben().gefahr;
  m.zeile_geaendert(0);
  markieren(m, "Ein Qxwrzt");
  // Switched back before the assertion, because a failing ASSERT_NE leaves the test at once and
  // would leave the changed design to later tests.
  darstellung().hell = !darstellung().hell;
  ASSERT_NE(vorher, nachher);
  std::lock_guard sperre(marken->sperre);
  EXPECT_EQ(marken->zeilen[0].at(0).farbe, nachher) << "a design change marks in its colours";
}

TEST_F(MarkiererTest, TypstAusdruckUeberZeilen) {
  Markierer m(einstellungen(true));
  markieren(m, "#f(a,");
  // One bracket is still open at the end of the line, so the expression goes on. An empty line
  // keeps it open, and the bracket in "b)" ends it.
  EXPECT_EQ(m.zustand(), (ZeilenZustand{Zustand::TypstAusdruck, 0, 1}));
  EXPECT_EQ(markieren(m, ""), "");
  EXPECT_EQ(m.zustand().art, Zustand::TypstAusdruck);
  EXPECT_EQ(markieren(m, "b)"), "55");
  EXPECT_EQ(m.zustand().art, Zustand::Normal);
  // An open bracket in plain text starts no expression; that takes the # seen above.
  markieren(m, "Text (offen");
  EXPECT_EQ(m.zustand().art, Zustand::Normal);
}

TEST_F(MarkiererTest, TypstBlockkommentar) {
  Markierer m(einstellungen(true));
  EXPECT_EQ(markieren(m, "/* a"), "0000");
  EXPECT_EQ(m.zustand().art, Zustand::Kommentar);
  EXPECT_EQ(markieren(m, "mitte"), "00000");
  const std::string bild = markieren(m, "ende */ *b*");
  // The comment ends with its closing sign at byte 6. Byte 7, the blank, is left out of the
  // comparison, and from byte 8 on a single star on each side already means bold in Typst.
  EXPECT_EQ(bild.substr(0, 7), "0000000");
  EXPECT_EQ(bild.substr(8), "727");
  EXPECT_EQ(m.zustand().art, Zustand::Normal);
}

TEST_F(MarkiererTest, ZeileGeaendertSetztZurueck) {
  Markierer m(einstellungen(false));
  alle(m, {"a", "```", "x", "y"});
  m.zeile_geaendert(2);
  EXPECT_EQ(m.aktuelle_zeile(), 2u);
  EXPECT_EQ(m.zustand().art, Zustand::Codeblock);
  {
    std::lock_guard sperre(marken->sperre);
    EXPECT_EQ(marken->zeilen.size(), 2u);
  }
  EXPECT_EQ(markieren(m, "x"), "6");
  m.zeile_geaendert(0);
  EXPECT_EQ(m.zustand().art, Zustand::Normal);
  EXPECT_EQ(m.aktuelle_zeile(), 0u);
  std::lock_guard sperre(marken->sperre);
  EXPECT_TRUE(marken->zeilen.empty());
  std::lock_guard stil(stil_marken->sperre);
  EXPECT_TRUE(stil_marken->zeilen.empty());
}

TEST(MarkierungFormat, SchriftUndFarbeJeArt) {
  darstellung().schriftart = 2;
  const auto ueberschrift = markierung_format(MarkenArt::Ueberschrift);
  EXPECT_EQ(ueberschrift.schrift, (Schriftwahl{editor_familien(2), true, false}));
  EXPECT_EQ(ueberschrift.farbe, aktuelle_farben().akzent);
  EXPECT_EQ(markierung_format(MarkenArt::Kursiv).schrift, (Schriftwahl{editor_familien(2), false, true}));
  EXPECT_FALSE(markierung_format(MarkenArt::Verweis).schrift);
  EXPECT_FLOAT_EQ(markierung_format(MarkenArt::Zeichen).farbe->a, 0.5f);
  darstellung().hell = true;
  EXPECT_EQ(markierung_format(MarkenArt::TypstCode).farbe, (oberflaeche::Farbe{111 / 255.0f, 66 / 255.0f, 193 / 255.0f, 1}));
  // Puts the shared design back to its defaults, since the font and the light mode set here would
  // otherwise reach later tests.
  darstellung() = {};
}

}  // namespace
}  // namespace app
