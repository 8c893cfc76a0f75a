#include "satz/buchbau/klappentext.hpp"

#include <gtest/gtest.h>

using namespace satz;

TEST(Klappentext, AufbauDerDatei) {
  EXPECT_EQ(klappentext_lesen("\xEF\xBB\xBF\n\n  \n"), Klappentext{});
  const Klappentext k = klappentext_lesen(
      "Dachzeile über\nzwei Zeilen\n\nzweiter Vorspann\n"
      "# Die Schlagzeile\nErster Absatz\n\nZweiter\n- Punkt eins\n"
      "## Was drin ist\nText\n* a\n\nmehr\n\u2022 b\n"
      "## Über den Autor\nZeile 1\n\nZeile 2\n"
      "--\n***\n"
      "----\nwww.beispiel.de\nISBN 978\n");
  EXPECT_EQ(k.dachzeile, "Dachzeile über zwei Zeilen");
  EXPECT_EQ(k.schlagzeile, "Die Schlagzeile");
  EXPECT_EQ(k.absaetze, (std::vector<std::string>{"Erster Absatz", "Zweiter"}));
  ASSERT_EQ(k.kaesten.size(), 2u);
  EXPECT_EQ(k.kaesten[0], (Kasten{"", {"Punkt eins"}}));
  EXPECT_EQ(k.kaesten[1], (Kasten{"Was drin ist", {"a", "b"}}));
  ASSERT_EQ(k.infobloecke.size(), 1u);
  // "--" is no rule and stays text; "***" is a rule and is dropped from the body.
  EXPECT_EQ(k.infobloecke[0], (Infoblock{"Über den Autor", {"Zeile 1", "Zeile 2 --"}}));
  EXPECT_EQ(k.fusszeilen, (std::vector<std::string>{"www.beispiel.de", "ISBN 978"}));
}

// A text without any heading is the back-cover text: its paragraphs, its items a box.
TEST(Klappentext, TextOhneUeberschriftIstRueckentext) {
  const Klappentext k = klappentext_lesen("Ein Buch über\nalles.\n\nZweiter Absatz.\n- Punkt\n---\nwww.beispiel.de\n");
  EXPECT_EQ(k.dachzeile, "");
  EXPECT_EQ(k.absaetze, (std::vector<std::string>{"Ein Buch über alles.", "Zweiter Absatz."}));
  EXPECT_EQ(k.kaesten, (std::vector<Kasten>{{"", {"Punkt"}}}));
  EXPECT_EQ(k.fusszeilen, (std::vector<std::string>{"www.beispiel.de"}));
}

TEST(Klappentext, FusszeilenNurBeiEinsBisVierZeilenOhneUeberschrift) {
  EXPECT_EQ(klappentext_lesen("# T\n---\n1\n2\n3\n4\n").fusszeilen.size(), 4u);
  const Klappentext fuenf = klappentext_lesen("# T\n---\n1\n2\n3\n4\n5\n");
  EXPECT_TRUE(fuenf.fusszeilen.empty());
  EXPECT_EQ(fuenf.absaetze, (std::vector<std::string>{"1 2 3 4 5"}));
  const Klappentext abschnitt = klappentext_lesen("# T\n---\n## Neu\nx\n");
  EXPECT_TRUE(abschnitt.fusszeilen.empty());
  ASSERT_EQ(abschnitt.infobloecke.size(), 1u);
  EXPECT_EQ(klappentext_lesen("# T\n* * *\n").kaesten[0].punkte, (std::vector<std::string>{"* *"}));
}

TEST(Klappentext, InlineMarkupWirdTypstOhneCode) {
  EXPECT_EQ(klappentext_inhalt("Ganz **fett**"), R"([#"Ganz "#strong[#"fett"]])");
  EXPECT_EQ(klappentext_inhalt("file_name und _schräg_"), R"([#"file_name und "#emph[#"schräg"]])");
  EXPECT_EQ(klappentext_inhalt("**offen bis zum Ende"), R"([#strong[#"offen bis zum Ende"]])");
  EXPECT_EQ(klappentext_inhalt("a<br>b `x &lt; #y` \\*"), R"([#"a"#linebreak()#"b "#ic("x < #y")#" *"])");
  EXPECT_EQ(klappentext_inhalt("&lt;tag&gt; #set [x] $m$ \"q\""), R"([#"<tag> #set [x] $m$ \"q\""])");
}

// Nesting stops where the Typst parser stops: 20,000 alternating markers must not exhaust the
// stack; a marker at the bound stays in the text.
TEST(Klappentext, VerschachtelungBegrenzt) {
  std::string tief;
  for (int i = 0; i < 10000; ++i) tief += "*_";
  const std::string inhalt = klappentext_inhalt(tief);
  int tiefe = 0, hoechste = 0;
  for (char c : inhalt) {
    tiefe += c == '[' ? 1 : c == ']' ? -1 : 0;
    hoechste = std::max(hoechste, tiefe);
  }
  EXPECT_EQ(tiefe, 0);
  EXPECT_EQ(hoechste, 257);  // the content block around it all and 256 nested runs
  EXPECT_NE(inhalt.find(R"(#"*")"), std::string::npos);
}
