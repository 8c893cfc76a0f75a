/*
 * Readability figures come about in two steps: sentences, words, syllables and length classes are
 * counted in the text, then the averages, the score and the grade follow from these counts. Since
 * counts can be added, chapters may be counted one by one and summed before the second step.
 * Headings and fenced code do not count.
 */
#include "kern/metriken/textmetriken.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kern;

namespace {
std::string satz_mit(int woerter) {
  std::string satz = "Wort";
  for (int i = 1; i < woerter; ++i) satz += " Wort";
  return satz + ".\n";
}
}  // namespace

TEST(Textmetriken, BeispielEinesSchwerenSatzes) {
  const Textmetriken m = textmetriken("Die Übersetzung des Programms verlangt eine sorgfältige Prüfung aller Abhängigkeiten.");
  EXPECT_EQ(m.saetze, 1u);
  EXPECT_EQ(m.woerter, 10u);
  EXPECT_EQ(m.silben, 25u);
  EXPECT_FLOAT_EQ(m.satzlaenge, 10);
  EXPECT_FLOAT_EQ(m.silben_je_wort, 2.5);
  // This is the German Flesch formula: 180 - 10 words per sentence - 58.5 * 2.5 syllables per word
  // = 23.75.
  EXPECT_FLOAT_EQ(m.lesbarkeit, 23.75);
  EXPECT_EQ(m.stufe, Einstufung::SehrSchwer);
  EXPECT_EQ(m.kurz, 1u);
  EXPECT_EQ(einstufung_text(m.stufe), "Sehr schwer (Verschachtelt)");
}

TEST(Textmetriken, KurzeSaetzeWerdenAufHundertBegrenzt) {
  const Textmetriken m = textmetriken("Der Hund bellt. Die Katze schläft!");
  EXPECT_EQ(m.saetze, 2u);
  EXPECT_EQ(m.woerter, 6u);
  EXPECT_EQ(m.silben, 7u);
  // The formula gives 180 - 3 - 58.5 * 7 / 6 = 108.75 here, which is cut to 100.
  EXPECT_FLOAT_EQ(m.lesbarkeit, 100);
  EXPECT_EQ(m.stufe, Einstufung::SehrLeicht);
}

TEST(Textmetriken, JederPunktUndJedesZeilenendeEndetEinenSatz) {
  const Textmetriken m = textmetriken("Und dann... kam er.");
  // The two extra dots of the ellipsis count as short sentences of their own, so four words over
  // four sentences give an average of 1.
  EXPECT_EQ(m.saetze, 4u);
  EXPECT_EQ(m.woerter, 4u);
  EXPECT_EQ(m.kurz, 4u);
  EXPECT_FLOAT_EQ(m.satzlaenge, 1);

  const Textmetriken umbruch = textmetriken("Ein Satz, der über\r\neine Zeile läuft: z.B. 2025");
  EXPECT_EQ(umbruch.saetze, 4u);  // the line end, "z.", "B." and the rest
  EXPECT_EQ(umbruch.woerter, 10u);
  // "z", "B" and "2025" have no vowel, yet each counts as one syllable.
  EXPECT_EQ(umbruch.silben, 1 + 1 + 1 + 2 + 2 + 2 + 1 + 1 + 1 + 1u);
}

TEST(Textmetriken, UeberschriftenCodeUndWortloseStueckeZaehlenNicht) {
  for (std::string_view leer : {"", "# Titel\n## Noch einer", "```\nCode hier.\n```\n", "--- .", "  \n\t\n", "```rust\nUnd mehr.\n"}) {
    const Textmetriken m = textmetriken(leer);
    EXPECT_EQ(m, Textmetriken{}) << leer;
    EXPECT_EQ(einstufung_text(m.stufe), "–");
  }
  // A longer fence of its kind closes a block; a tilde fence opens one as a backtick fence does.
  const Textmetriken m = textmetriken("Vorher ein Satz.\n  ```python\nx = 1.\n````\nNachher „noch“ einer.\n~~~\nNicht gezählt.\n");
  EXPECT_EQ(m.saetze, 2u);
  EXPECT_EQ(m.woerter, 6u);
}

TEST(Textmetriken, LaengenklassenAnIhrenGrenzen) {
  std::string text;
  // The lengths stand in pairs on both sides of each limit: short ends at 12 words, medium runs
  // from 13 to 24, long from 25 to 35, and 36 is the first of the last class.
  for (int n : {12, 13, 24, 25, 35, 36}) text += satz_mit(n);
  const Textmetriken m = textmetriken(text);
  EXPECT_EQ(m.kurz, 1u);
  EXPECT_EQ(m.mittel, 2u);
  EXPECT_EQ(m.lang, 2u);
  EXPECT_EQ(m.bandwurm, 1u);
  EXPECT_EQ(m.saetze, 6u);
}

TEST(Silben, VokalfolgenZaehlenEinmal) {
  struct Fall {
    std::string_view wort;
    std::uint64_t silben;
  };
  // "Eier" is a single run of vowels and gives 1, "Häuser" has two runs. "é" is not taken as a
  // vowel, so "Café" gives 1.
  for (const Fall& f : std::initializer_list<Fall>{
           {"Häuser", 2}, {"Eier", 1}, {"Bäume", 2}, {"Straße", 2}, {"2025", 1}, {"Schritt", 1}, {"Typ", 1},
           {"ÜBERSETZUNG", 4}, {"Abhängigkeiten", 5}, {"Café", 1}, {"z.B", 1}, {"E-Mail", 2}}) {
    EXPECT_EQ(silben_zaehlen(f.wort), f.silben) << f.wort;
  }
}

TEST(Einstufung, GrenzwerteGehoerenZurHoeherenStufe) {
  EXPECT_EQ(einstufung(80), Einstufung::SehrLeicht);
  EXPECT_EQ(einstufung(79.99f), Einstufung::SehrGut);
  EXPECT_EQ(einstufung(65), Einstufung::SehrGut);
  EXPECT_EQ(einstufung(50), Einstufung::Mittelschwer);
  EXPECT_EQ(einstufung(35), Einstufung::Schwer);
  EXPECT_EQ(einstufung(34.99f), Einstufung::SehrSchwer);
  EXPECT_EQ(einstufung_text(Einstufung::SehrGut), "Sehr gut verständlich (Einsteiger-Ton)");
  EXPECT_EQ(einstufung_text(Einstufung::Schwer), "Schwer (Fachchinesisch)");
}

// What the chapter reader takes as fenced code does not count (a tilde fence, a backtick line
// inside a longer fence, a block left open), and the chapters' counts add up to the figures of
// their joined text.
TEST(Textmetriken, KapitelErgebenDasGanzeUndCodeZaehltNicht) {
  // The chapter with the open fence has to stand last: in the joined text an open block runs to
  // the end and would swallow later chapters, which the sum of single chapters still counts.
  const std::vector<std::string> kapitel{
      "## Eins\nEin Satz hier. Und noch einer!\n~~~\nIm Code. Kein Satz.\n~~~\n",
      "## Zwei\n````\n```\nAuch Code. Noch immer.\n```\n````\nDraußen wieder?\n", "## Drei\n```rust\nfn f() {}\n"};
  std::string ganz;
  Textmetriken summe;
  for (const std::string& k : kapitel) {
    ganz += k;
    textzahlen_addieren(summe, textzahlen(k));
  }
  EXPECT_EQ(textmetriken_aus(summe), textmetriken(ganz));
  EXPECT_EQ(textmetriken(ganz).saetze, 3u);
  EXPECT_EQ(textmetriken_aus({}), Textmetriken{});
}
