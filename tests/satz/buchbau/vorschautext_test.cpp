// The numbered chapter text of the typeset preview and the number maps it takes, over a book
// with numbered, unnumbered and Typst parts.
#include <gtest/gtest.h>

#include "kern/lib/buch.hpp"
#include "kern/speicher/teildatei.hpp"
#include "satz/buchbau/md/bloecke.hpp"
#include "satz/buchbau/md/vorschautext.hpp"

namespace {

using namespace satz;

// The ids sit in separate maps, so "grundlagen" resolves as a part and "einstieg" as a chapter.
// "glossar" and "anhang" have a title and no number, so a reference to them prints the title in
// quotes. The backticks in the glossary title show whether code marks survive.
const Buchnummern nummern{.kapitel = {{"einstieg", 3}, {"kap-01", 7}},
                          .teile = {{"grundlagen", 1}},
                          .kapiteltitel = {{"glossar", "Glossar `A–Z`"}},
                          .teiltitel = {{"anhang", "Anhang"}}};

// One row: ein goes in, aus must come out exactly, and name labels a failure.
struct Fall {
  const char* name;
  std::string ein;
  std::string aus;
};

// The call leaves the last two parameters at their defaults, so a heading gets its number from the
// map alone.
TEST(Vorschautext, RewritesHeadingsAndReferencesOutsideFences) {
  const Fall faelle[] = {
      {"leer", "", ""},
      {"ohne Zeilenende", "siehe @kap:einstieg", "siehe 3"},
      {"Kapitelkopf", "## Kapitel [einstieg]: Erste Schritte\n", "## Kapitel 3: Erste Schritte\n"},
      {"Teilkopf", "# Teil [grundlagen]: Basis\n", "# Teil 1: Basis\n"},
      {"Titel getrimmt wie im Buch", "## Kapitel [einstieg]:  Zwei  \n", "## Kapitel 3: Zwei\n"},
      {"CRLF bleibt", "## Kapitel [einstieg]: A\r\nx @kap:einstieg\r\n", "## Kapitel 3: A\r\nx 3\r\n"},
      {"mehrere Enden", "a @teil:grundlagen\r\r\n", "a 1\r\r\n"},
      {"Kopf ohne Nummer ohne Kennung", "## Kapitel [fremd]: A @kap:einstieg\n", "## A 3\n"},
      {"ohne Blank vor Klammer", "## Kapitel[einstieg]: A\n", "## Kapitel 3: A\n"},
      {"ohne Trenner", "## Kapitel [einstieg] A\n", "## Kapitel 3: A\n"},
      {"Verweise", "siehe @kap:einstieg und @teil:grundlagen", "siehe 3 und 1"},
      {"unbekannter Verweis", "siehe @kap:fremd und @teil:grundlagen", "siehe ?? und 1"},
      {"Marke vor Blank", "siehe @kap: dort", "siehe ?? dort"},
      {"Marke am Ende", "siehe @kap:", "siehe ??"},
      {"Punkt nach Kennung", "(@kap:kap-01.)", "(7.)"},
      {"im Wort", "x@kap:einstieg", "x3"},
      {"Zaun", "```\n@kap:einstieg\n```\nnach @kap:einstieg\n", "```\n@kap:einstieg\n```\nnach 3\n"},
      {"Zaun mit Wort schliesst nicht", "```\n``` @kap:einstieg\n```\n@kap:einstieg\n",
       "```\n``` @kap:einstieg\n```\n3\n"},
      {"Tilden", "~~~\n@kap:einstieg\n~~~\n@kap:einstieg\n", "~~~\n@kap:einstieg\n~~~\n3\n"},
      {"Tilde schliesst keine Backticks", "  ```\n~~~ @kap:einstieg\n```\n@kap:einstieg\n",
       "  ```\n~~~ @kap:einstieg\n```\n3\n"},
      {"kurzer Zaun schliesst langen nicht", "````\n```\n@kap:einstieg\n````\n@kap:einstieg\n",
       "````\n```\n@kap:einstieg\n````\n3\n"},
      {"Kopf im Zaun bleibt", "```\n## Kapitel [einstieg]: A\n", "```\n## Kapitel [einstieg]: A\n"},
      {"Typst bleibt Typst", "== Titel <kap:einstieg>\nSiehe @kap:einstieg.\n", "== Titel <kap:einstieg>\nSiehe 3.\n"},
      {"Ziele ohne Nummer", "siehe @kap:glossar und @teil:anhang.", "siehe „Glossar `A–Z`“ und „Anhang“."},
  };
  for (const Fall& f : faelle) EXPECT_EQ(pandoc_markdown(f.ein, nummern), f.aus) << f.name;
}

// In a Typst chapter a title is a string literal that the text after it cannot extend.
TEST(Vorschautext, TitleInTypstIsAStringLiteral) {
  // The last argument chooses Typst, where backticks would stay visible inside a string, so the
  // title loses them. The semicolon ends the expression, which keeps the sentence's full stop as
  // text.
  EXPECT_EQ(pandoc_markdown("Siehe @kap:glossar.\n", nummern, std::nullopt, true), "Siehe #\"„Glossar A–Z“\";.\n");
}

// Without maps nothing fails: the heading drops its label, the reference turns into question
// marks.
TEST(Vorschautext, EmptyMapGivesUnknownNumbers) {
  EXPECT_EQ(pandoc_markdown("## Kapitel [einstieg]: A\n@kap:einstieg", {}), "## A\n??");
}

// The chapter's own heading takes the number it has in the book, declared id or not.
TEST(Vorschautext, ChapterHeadingTakesItsOwnNumber) {
  // The id is not in the empty maps, so the 3 can come only from the third argument.
  EXPECT_EQ(pandoc_markdown("## Einleitung [intro]\nText\n", {}, 3), "## Kapitel 3: Einleitung\nText\n");
  EXPECT_EQ(pandoc_markdown("## Ohne Kennung\r\n", {}, 5), "## Kapitel 5: Ohne Kennung\r\n");
  EXPECT_EQ(pandoc_markdown("## Dank [dank]\n", {}), "## Dank\n");
  // A part takes its number from the map by its id, and the written number is not printed a second
  // time.
  EXPECT_EQ(pandoc_markdown("# Teil 3 [x]: Drei\n", {.teile = {{"x", 3}}}), "# Teil 3: Drei\n");
  // Only the chapter level takes the number: a third-level heading keeps even its brackets.
  EXPECT_EQ(pandoc_markdown("### Tiefer [x]\n", {}, 3), "### Tiefer [x]\n");
}

// Preview and print read a chapter's heading the same: each chapter of a small book, numbered
// for the preview, begins with the heading its book source prints.
TEST(Vorschautext, PreviewHeadingsAreThePrintHeadings) {
  // The written 12 moves the count on, so "C" becomes 13 and "D", in the next file, 14. "Dank"
  // belongs to a part without a number and gets none.
  const std::vector<std::pair<std::string, std::string>> dateien = {
      {"vorwort.md", "# Vorwort\n\n## Dank [dank]\n\nText.\n"},
      {"teil-3.md", "# Teil 3 [drei]: Drei\n\n## Einleitung [intro]\n\n## Kapitel 12 [b]: B\n\n## C\n"},
      {"teil-4.md", "# Teil [vier]: Vier\n\n## [d] D\n"},
  };
  std::vector<Quelldatei> quellen;
  std::vector<kern::Teil> teile;
  // Declared outside the loop so that one variable goes through the calls for all three files.
  std::size_t laufend = 1;
  for (std::size_t i = 0; i < dateien.size(); ++i) {
    const auto& [datei, text] = dateien[i];
    // The print side and the preview side read the same text here, each with its own reader.
    BlockErgebnis b = md_bloecke(text, "s_", {});
    quellen.push_back({.datei = datei, .text = text, .bloecke = std::move(b.bloecke), .inhalt = std::move(b.inhalt),
                       .aus_typst = false, .html = {}, .titelei = false});
    teile.push_back(kern::teil_datei_lesen("teil-" + std::to_string(i + 1), datei, text, laufend));
  }
  // Runs after the loop because numbers carry over from file to file: a reader of teil-4.md alone
  // could not know that "D" is 14.
  buch_nummerieren(quellen);
  const Nummerierung n = buch_nummern(teile);
  std::vector<std::string> gedruckt, vorschau;
  // Level 1 holds the part headings, which have no counterpart among the preview's chapters.
  for (const auto& q : quellen)
    for (const auto& e : q.inhalt)
      if (e.ebene == 2) gedruckt.push_back("## " + e.titel);
  for (std::size_t t = 0; t < teile.size(); ++t) {
    for (std::size_t k = 0; k < teile[t].kapitel.size(); ++k) {
      // n.kapitel is indexed by part and then by chapter, in the order of teile, so both loops
      // must run over that same vector.
      std::string text = pandoc_markdown(teile[t].kapitel[k].text, n.karten, n.kapitel[t][k]);
      vorschau.push_back(text.substr(0, text.find('\n')));
    }
  }
  EXPECT_EQ(vorschau, gedruckt);
  // Pins the wording too, since two lists that agree could still be wrong in the same way.
  EXPECT_EQ(vorschau, (std::vector<std::string>{"## Dank", "## Kapitel 1: Einleitung", "## Kapitel 12: B",
                                                "## Kapitel 13: C", "## Kapitel 14: D"}));
}

// The empty second argument is the title; it is why "b" later shows up with an empty one.
kern::Kapitel kap(std::string id, std::string text, std::string datei = "teil.md") {
  return kern::kapitel_neu(std::move(id), "", std::move(datei), std::move(text));
}

// In part t1 chapter "b" starts with a line of text before its heading, which costs it its number.
// The blanks before "Teil 1" must not cost the part its own.
kern::Buch beispielbuch() {
  kern::Buch buch;
  buch.teile.push_back({.id = "t1", .titel = "  Teil 1 – Grundlagen", .vorspann = "# Teil [grundlagen]: Basis\n",
                        .datei = "teil1.md",
                        .kapitel = {kap("a", "## Kapitel [a]: A\n"), kap("b", "Vorwort\n## Kapitel [b]: B\n"),
                                    kap("c", "## Kapitel [c]: C\n")}});
  buch.teile.push_back({.id = "an", .titel = "Anhang", .vorspann = "# Anhang [anhang]\n", .datei = "anhang.md",
                        .kapitel = {kap("z", "## Z\n")}});
  // The upper-case extension must still count as Typst, where ids stand in angle brackets.
  buch.teile.push_back({.id = "t2", .titel = "Teil 2 – Vertiefung", .vorspann = "= Teil 2 <teil:tiefe>\n",
                        .datei = "teil2.TYP", .kapitel = {kap("d", "== D <kap:d>\n", "teil2.TYP")}});
  // These last three parts must leave no entry in the part maps: one has no heading, one has its
  // brackets the wrong way round, and one has an empty id.
  buch.teile.push_back({.id = "t3", .titel = "Teil 3", .vorspann = "Text\n", .datei = "teil3.md", .kapitel = {}});
  buch.teile.push_back({.id = "t4", .titel = "teil 4", .vorspann = "# ] Teil [x\n", .datei = "teil4.md", .kapitel = {}});
  buch.teile.push_back({.id = "t5", .titel = "Teil 5", .vorspann = "# Teil 5 []\n", .datei = "teil5.md", .kapitel = {}});
  return buch;
}

// Chapters and parts of unnumbered parts, and a chapter that does not begin with its heading,
// are named by their title.
TEST(Vorschautext, NumberMapsOverNumberedUnnumberedAndTypstParts) {
  const Buchnummern n = buch_nummern(beispielbuch().teile).karten;
  // "b" uses up no number, so "c" is 2, and the count runs on past the appendix to "d".
  EXPECT_EQ(n.kapitel, (Nummernkarte{{"a", 1}, {"c", 2}, {"d", 3}}));
  EXPECT_EQ(n.teile, (Nummernkarte{{"grundlagen", 1}, {"teil:tiefe", 2}}));
  // "b" keeps the title its part file gave it (none here); "z" reads as its heading shows.
  EXPECT_EQ(n.kapiteltitel, (Titelkarte{{"b", ""}, {"z", "Z"}}));
  EXPECT_EQ(n.teiltitel, (Titelkarte{{"anhang", "Anhang"}}));
}

}  // namespace
