// The numbered chapter text of the typeset preview and the number maps it takes, over a book
// with numbered, unnumbered and Typst parts.
#include <gtest/gtest.h>

#include "kern/lib/buch.hpp"
#include "satz/buchbau/md/vorschautext.hpp"

namespace {

using namespace satz;

const Nummernkarte kapitel{{"einstieg", 3}, {"kap-01", 7}};
const Nummernkarte teile{{"grundlagen", 1}};

struct Fall {
  const char* name;
  std::string ein;
  std::string aus;
};

TEST(Vorschautext, RewritesHeadingsAndReferencesOutsideFences) {
  const Fall faelle[] = {
      {"leer", "", ""},
      {"ohne Zeilenende", "siehe @kap:einstieg", "siehe 3"},
      {"Kapitelkopf", "## Kapitel [einstieg]: Erste Schritte\n", "## Kapitel 3: Erste Schritte\n"},
      {"Teilkopf", "# Teil [grundlagen]: Basis\n", "# Teil 1: Basis\n"},
      {"Titel bleibt ungetrimmt", "## Kapitel [einstieg]:  Zwei  \n", "## Kapitel 3:  Zwei  \n"},
      {"CRLF bleibt", "## Kapitel [einstieg]: A\r\nx @kap:einstieg\r\n", "## Kapitel 3: A\r\nx 3\r\n"},
      {"mehrere Enden", "a @teil:grundlagen\r\r\n", "a 1\r\r\n"},
      {"unbekannter Kopf bleibt", "## Kapitel [fremd]: A @kap:einstieg\n", "## Kapitel [fremd]: A 3\n"},
      {"ohne Blank vor Klammer", "## Kapitel[einstieg]: A\n", "## Kapitel[einstieg]: A\n"},
      {"ohne Trenner", "## Kapitel [einstieg] A\n", "## Kapitel [einstieg] A\n"},
      {"Verweise", "siehe @kap:einstieg und @teil:grundlagen", "siehe 3 und 1"},
      {"unbekannter Verweis", "siehe @kap:fremd und @teil:grundlagen", "siehe ?? und 1"},
      {"Marke vor Blank", "siehe @kap: dort", "siehe ?? dort"},
      {"Marke am Ende", "siehe @kap:", "siehe ??"},
      {"Punkt nach Kennung", "(@kap:kap-01.)", "(7.)"},
      {"im Wort", "x@kap:einstieg", "x3"},
      {"Zaun", "```\n@kap:einstieg\n``` @kap:einstieg\nnach @kap:einstieg\n",
       "```\n@kap:einstieg\n``` 3\nnach 3\n"},
      {"Tilden", "~~~\n@kap:einstieg\n~~~\n@kap:einstieg\n", "~~~\n@kap:einstieg\n~~~\n3\n"},
      {"Tilde schliesst Backticks", "  ```\n@kap:einstieg\n~~~ @kap:einstieg\n", "  ```\n@kap:einstieg\n~~~ 3\n"},
      {"Kopf im Zaun bleibt", "```\n## Kapitel [einstieg]: A\n", "```\n## Kapitel [einstieg]: A\n"},
      {"Typst bleibt Typst", "== Titel <kap:einstieg>\nSiehe @kap:einstieg.\n", "== Titel <kap:einstieg>\nSiehe 3.\n"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(pandoc_markdown(f.ein, kapitel, teile), f.aus) << f.name;
}

TEST(Vorschautext, EmptyMapGivesUnknownNumbers) {
  EXPECT_EQ(pandoc_markdown("## Kapitel [einstieg]: A\n@kap:einstieg", {}, {}), "## Kapitel [einstieg]: A\n??");
}

TEST(Vorschautext, NumberedHeadingNeedsPrefixBracketAndKnownId) {
  EXPECT_EQ(ueberschrift_nummerieren("## Kapitel [einstieg]: A", "## Kapitel ", kapitel, "\n"), "## Kapitel 3: A\n");
  EXPECT_EQ(ueberschrift_nummerieren("## Kapitel ", "## Kapitel ", kapitel, ""), std::nullopt);
  EXPECT_EQ(ueberschrift_nummerieren("## Kapitel [x]: A", "## Kapitel ", kapitel, ""), std::nullopt);
  EXPECT_EQ(ueberschrift_nummerieren("## Kapitel []: A", "## Kapitel ", {{"", 9}}, ""), "## Kapitel 9: A");
}

kern::Kapitel kap(std::string id, std::string text, std::string datei = "teil.md") {
  return kern::kapitel_neu(std::move(id), "", std::move(datei), std::move(text));
}

kern::Buch beispielbuch() {
  kern::Buch buch;
  buch.teile.push_back({.id = "t1", .titel = "  Teil 1 – Grundlagen", .vorspann = "# Teil [grundlagen]: Basis\n",
                        .datei = "teil1.md",
                        .kapitel = {kap("a", "## Kapitel [a]: A\n"), kap("b", "Vorwort\n## Kapitel [b]: B\n"),
                                    kap("c", "## Kapitel [c]: C\n")}});
  buch.teile.push_back({.id = "an", .titel = "Anhang", .vorspann = "# Anhang [anhang]\n", .datei = "anhang.md",
                        .kapitel = {kap("z", "## Z\n")}});
  buch.teile.push_back({.id = "t2", .titel = "Teil 2 – Vertiefung", .vorspann = "= Teil 2 <teil:tiefe>\n",
                        .datei = "teil2.TYP", .kapitel = {kap("d", "== D <kap:d>\n", "teil2.TYP")}});
  buch.teile.push_back({.id = "t3", .titel = "Teil 3", .vorspann = "Text\n", .datei = "teil3.md", .kapitel = {}});
  buch.teile.push_back({.id = "t4", .titel = "teil 4", .vorspann = "# ] Teil [x\n", .datei = "teil4.md", .kapitel = {}});
  buch.teile.push_back({.id = "t5", .titel = "Teil 5", .vorspann = "# Teil 5 []\n", .datei = "teil5.md", .kapitel = {}});
  return buch;
}

TEST(Vorschautext, NumberMapsOverNumberedUnnumberedAndTypstParts) {
  const kern::Buch buch = beispielbuch();
  EXPECT_EQ(teilkapitel_namen(buch.teile), (Nummernkarte{{"a", 1}, {"c", 2}, {"d", 3}}));
  const Nummernkarte teilnummern = teilkapitel_sammeln(buch.teile);
  EXPECT_EQ(teilnummern, (Nummernkarte{{"grundlagen", 1}, {"teil:tiefe", 2}, {"", 3}}));
}

}  // namespace
