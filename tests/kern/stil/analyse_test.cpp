/*
 * Runs the style analysis on generated German chapters whose word and sentence counts are known in
 * advance. Markdown is first reduced to paragraphs of running text, which are then measured; only
 * with enough text do the measurements become nine category scores, a total and a grade. The
 * helpers build sentences of exact length, so the expected rates can be worked out by hand. The
 * last test skips the text and feeds measurements straight into the scoring.
 */
#include "kern/stil/analyse.hpp"

#include <gtest/gtest.h>

#include "kern/stil/absaetze.hpp"
#include "kern/stil/kategorien.hpp"
#include "kern/stil/note.hpp"

using namespace kern;

namespace {

// A sentence of exactly n words (for n ≥ 2), without any word the analysis looks for.
std::string satz(std::size_t n, std::string_view erstes = "Heute") {
  // The nine words repeat in order, so ten words use the list exactly once: "Heute schreibt Anna
  // eine Zeile über Straßen und große Häuser."
  static const char* const vorrat[] = {"schreibt", "Anna", "eine", "Zeile", "über", "Straßen", "und", "große", "Häuser"};
  std::string s(erstes);
  for (std::size_t i = 1; i < n; ++i) s += std::string(" ") + vorrat[(i - 1) % std::size(vorrat)];
  return s + ".";
}

// Paragraphs of ten sentences each, separated by blank lines.
std::string kapitel(const std::vector<std::string>& saetze) {
  // The heading is there to be ignored; if it were counted, every expected word total would be
  // off.
  std::string text = "## Ein Kapitel über Häuser\n\n";
  for (std::size_t i = 0; i < saetze.size(); ++i) {
    text += saetze[i];
    // Sentences 10, 20 and so on close a paragraph. A count that is no multiple of ten leaves a
    // shorter last one.
    text += (i % 10 == 9) ? "\n\n" : " ";
  }
  return text;
}

// The result refers into the analysis, which must outlive it. A missing name throws, so the test
// fails instead of reading past the list.
const StilKategorie& kategorie(const StilAnalyse& a, std::string_view name) {
  for (const StilKategorie& k : a.kategorien)
    if (k.name == name) return k;
  throw std::runtime_error("Kategorie fehlt");
}

std::vector<std::string> mal(std::size_t anzahl, const std::string& s) { return std::vector<std::string>(anzahl, s); }

std::vector<std::string> verbunden(std::initializer_list<std::vector<std::string>> teile) {
  std::vector<std::string> alle;
  for (const auto& t : teile) alle.insert(alle.end(), t.begin(), t.end());
  return alle;
}

}  // namespace

TEST(FliesstextAbsaetze, NurFliesstextUndZitateZaehlen) {
  // Inline code becomes the word "Code", and the reference with its final dot becomes "Kapitel".
  // The quotation has no blank line before it, so it joins the first paragraph without its
  // markers. A link keeps only its text, and trailing spaces go.
  const std::string text =
      "# Titel\n"
      "Erste Zeile mit `code`\n"
      ">> und ein Zitat aus @kap:anfang.\n"
      "\n"
      "- Liste\n"
      "| Tabelle |\n"
      "![Bild](a.png)\n"
      "```rust\n"
      "Code wird nie gezählt.\n"
      "```\n"
      "Letzter [Absatz](ziel.md) über Straßen.  \n";
  EXPECT_EQ(fliesstext_absaetze(text),
            (std::vector<std::string>{"Erste Zeile mit Code und ein Zitat aus Kapitel", "Letzter Absatz über Straßen."}));
  // A fence that is never closed hides everything to the end of the text.
  EXPECT_TRUE(fliesstext_absaetze("```\nnur Code. Wirklich.\n").empty());
}

TEST(StilAnalyse, ZuWenigTextWirdNichtBewertet) {
  // 19 × 7 + 16 = 149 words, one short of the minimum, while 20 sentences would be enough. Lengths
  // are still measured, but grade 0 and an empty category list mark the text as not rated.
  StilAnalyse a = stil_analyse(kapitel(verbunden({mal(19, satz(7)), {satz(16)}})));
  EXPECT_EQ(a.woerter, 149u);
  EXPECT_EQ(a.saetze, 20u);
  EXPECT_EQ(a.satzlaengen.size(), 20u);
  EXPECT_EQ(a.note, 0);
  EXPECT_TRUE(a.kategorien.empty());
  EXPECT_EQ(a.gesamtwert, 0);
  EXPECT_EQ(note_name(a.note), "Zu wenig Text");
  EXPECT_FALSE(stilhelfer_wert(3, a));

  // The reverse case: 7 × 57 + 1 = 400 words are plenty, but the single word "Genau." adds to the
  // words without counting as a sentence. That leaves 7 of the 8 required, and both minimums must
  // be met.
  a = stil_analyse(kapitel(verbunden({mal(7, satz(57)), {"Genau."}})));
  EXPECT_EQ(a.woerter, 400u);
  EXPECT_EQ(a.saetze, 7u);
  EXPECT_EQ(a.satzlaengen, std::vector<std::size_t>(7, 57));
  EXPECT_EQ(a.note, 0);
  EXPECT_TRUE(a.satzanfaenge.empty());
  EXPECT_EQ(zu_wenig_text_hinweis(a),
            "Für eine Einschätzung braucht das Kapitel mindestens 150 Wörter Fließtext und 8 Sätze (hier 400 Wörter, 7 Sätze). "
            "Code, Überschriften und Listen zählen nicht mit.");
}

TEST(StilAnalyse, StimmeStricheUndSatzanfaenge) {
  const std::string normal = "Heute schreibt Anna eine Zeile über Straßen und große Häuser.";
  // Each of these sentences also has ten words. Dashes are not words, and the one without spaces
  // still separates "Anna" from "eine", so the total stays at 20 × 10 = 200.
  const std::vector<std::string> erster{"Heute schreibt Anna – wie immer – eine Zeile über große Häuser.",
                                        "Heute schreibt Anna—eine Zeile über Straßen und große Häuser.",
                                        "Warum schreibt Anna eine Zeile über Straßen und große Häuser?",
                                        "Heute schreibt Anna „eine Zeile“ über Straßen und große Häuser.",
                                        "Heute schreiben wir eine Zeile über Straßen und große Häuser."};
  const std::vector<std::string> zweiter{"Heute schreibt Anna \"eine Zeile\" über Straßen und große Häuser.",
                                         "Heute schreibt Anna \"eine Zeile über Straßen und große Häuser."};
  std::string text = kapitel(verbunden({erster, mal(5, normal), zweiter, mal(8, normal)}));
  // Goes in right before the second paragraph. List, table and fenced code contribute nothing, or
  // the 200 words and 20 sentences below would not hold.
  text.insert(text.find("Heute schreibt Anna \"eine"), "- Liste mit vielen Wörtern\n| Tabelle |\n```\nCode. Mehr Code.\n```\n");
  const StilAnalyse a = stil_analyse(text);

  EXPECT_EQ(a.woerter, 200u);
  EXPECT_EQ(a.saetze, 20u);
  EXPECT_FLOAT_EQ(a.mittlere_satzlaenge, 10);
  // Openings are compared in lower case and listed with the most frequent first: 19 of 20 gives
  // the 95 % below.
  EXPECT_EQ(a.satzanfaenge, (std::vector<std::pair<std::string, std::size_t>>{{"heute", 19}, {"warum", 1}}));
  EXPECT_EQ(kategorie(a, "Satzanfänge").wert, "19 Sätze beginnen mit „heute“ (95 %)");
  // Five markers in 200 words, from the question, the "wir" and the quotation marks, make 25 per
  // 1000.
  EXPECT_EQ(kategorie(a, "Persönliche Stimme").wert, "25 Marker je 1000 Wörter (du/ich/wir, Fragen, Rede)");
  EXPECT_FLOAT_EQ(kategorie(a, "Persönliche Stimme").bewertung, 1);
  // Three dashes in 200 words: a pair in the first sentence and one in the second. Long and short
  // dashes count alike.
  EXPECT_EQ(kategorie(a, "Gedankenstriche").wert, "15,0 je 1000 Wörter");
  EXPECT_TRUE(kategorie(a, "Gedankenstriche").hinweis);

  // Equal sentence and paragraph lengths give spread 0: those categories score 0 with advice.
  const StilKategorie& rhythmus = kategorie(a, "Satzrhythmus");
  EXPECT_EQ(rhythmus.wert, "Variation 0,00 (Ø 10 Wörter)");
  EXPECT_FLOAT_EQ(rhythmus.bewertung, 0);
  EXPECT_EQ(rhythmus.hinweis,
            "Die Sätze sind fast gleich lang. Mische kurze Sätze (3 bis 8 Wörter) mit längeren und lass hin und wieder einen "
            "kurzen Satz allein stehen.");
  EXPECT_EQ(kategorie(a, "Absatzlängen").wert, "Variation 0,00");
  EXPECT_FALSE(kategorie(a, "Füllformeln").hinweis);

  ASSERT_EQ(a.kategorien.size(), 9u);
  EXPECT_EQ(a.gesamtwert, 45);
  EXPECT_EQ(a.note, 3);
  EXPECT_EQ(note_name(a.note), "Gleichförmig");
  // The index picks one figure, and each has its own unit. An index without a figure, such as 5,
  // gives no value.
  EXPECT_EQ(stilhelfer_wert(0, a), "15,0 je 1000 Wörter");
  EXPECT_EQ(stilhelfer_wert(1, a), "0,0 je 1000 Wörter");
  EXPECT_EQ(stilhelfer_wert(2, a), "0,0 je 1000 Wörter");
  EXPECT_EQ(stilhelfer_wert(4, a), "0,0 je 100 Sätze");
  EXPECT_FALSE(stilhelfer_wert(5, a));
}

TEST(StilAnalyse, FuellformelnJeTausendWoerter) {
  const std::string normal = satz(10);
  const std::string fuell = satz(10, "Heutzutage");
  const std::string paar = "Anna ist nicht nur schnell, sondern auch sicher und klug.";
  const std::string verkehrt = "Sondern auch das, nicht nur dies und jenes hier heute.";

  // Ten stock phrases in 1000 words reach the rate at which the score is 0.
  StilAnalyse a = stil_analyse(kapitel(verbunden({mal(10, fuell), mal(90, normal)})));
  EXPECT_EQ(a.woerter, 1000u);
  EXPECT_EQ(kategorie(a, "Füllformeln").wert, "10,0 je 1000 Wörter");
  EXPECT_FLOAT_EQ(kategorie(a, "Füllformeln").bewertung, 0);
  EXPECT_EQ(kategorie(a, "Füllformeln").hinweis,
            "Typische Füllformeln stehen im Text (siehe Liste). Streiche sie oder ersetze sie durch eine konkrete Aussage.");

  // "nicht nur" must come before "sondern auch", so the reversed sentence does not count. That
  // leaves 2 + 1 = 3 per 1000 words and a score of 0.5, which is just enough to get no advice.
  a = stil_analyse(kapitel(verbunden({mal(2, fuell), {paar, verkehrt}, mal(96, normal)})));
  EXPECT_EQ(a.woerter, 1000u);
  EXPECT_EQ(a.floskeln, (std::vector<Phrasenzahl>{{"heutzutage", 2}, {"nicht nur … sondern auch", 1}}));
  EXPECT_EQ(kategorie(a, "Füllformeln").wert, "3,0 je 1000 Wörter");
  EXPECT_FLOAT_EQ(kategorie(a, "Füllformeln").bewertung, 0.5);
  EXPECT_FALSE(kategorie(a, "Füllformeln").hinweis);
}

TEST(StilAnalyse, AnteilLangerSaetze) {
  // "Genau." is again no sentence, so the share is 3 of 25, or 0.12. Counting it would give 3 of
  // 26. A sentence of 25 words already counts as long.
  const StilAnalyse a = stil_analyse(kapitel(verbunden({mal(3, satz(25)), mal(22, satz(10)), {"Genau."}})));
  EXPECT_EQ(a.saetze, 25u);
  EXPECT_FLOAT_EQ(a.anteil_lange_saetze, 0.12f);
  EXPECT_FLOAT_EQ(a.anteil_kurze_saetze, 0);
  EXPECT_EQ(stilhelfer_wert(3, a), "12 % der Sätze");
}

TEST(StilKategorien, BestwerteGebenHundertUndGrenzenDerNoten) {
  Stilmasse m;
  // These values earn full marks in all nine categories, so no advice appears and the total is
  // exactly 100.
  m.satzstreuung = 0.7;
  m.mittlere_satzlaenge = 14;
  m.verbindungsrate = 5;
  m.vielfalt = 0.9;
  m.anfang_anzahl = 2;
  m.anfang_wort = "die";
  m.anfangsanteil = 0.05;
  m.stimme = 30;
  m.absatzstreuung = 0.7;
  m.strichrate = 1;
  m.reihenrate = 2;
  auto k = kategorien_bewerten(m);
  ASSERT_EQ(k.size(), 9u);
  for (const StilKategorie& kat : k) EXPECT_FALSE(kat.hinweis) << kat.name;
  EXPECT_EQ(gesamtwert_berechnen(k), 100);
  EXPECT_EQ(note_aus_gesamtwert(100), 1);

  // The paragraph divisor lies just above 0.4, so a spread of 0.4 stays below one half.
  m.absatzstreuung = 0.4;
  // Only the paragraph spread has changed, so the advice at index 6 is its doing.
  EXPECT_TRUE(kategorien_bewerten(m)[6].hinweis);

  // A lone category contributes its points unscaled, and halves round up: 69.5 becomes 70 and 69.4
  // becomes 69. That rounding decides between grades 1 and 2.
  EXPECT_EQ(gesamtwert_berechnen({StilKategorie{"a", "", std::nullopt, 1, 69.5f}}), 70);
  EXPECT_EQ(gesamtwert_berechnen({StilKategorie{"a", "", std::nullopt, 1, 69.4f}}), 69);
  // The pairs sit on both sides of each limit: 70 and above is grade 1, 52 to 69 grade 2, 36 to 51
  // grade 3, and anything lower grade 4. Even a total of 0 gives 4, because grade 0 is kept for
  // too little text.
  for (auto [wert, note] : std::initializer_list<std::pair<int, int>>{{70, 1}, {69, 2}, {52, 2}, {51, 3}, {36, 3}, {35, 4}, {0, 4}})
    EXPECT_EQ(note_aus_gesamtwert(static_cast<std::uint8_t>(wert)), note) << wert;
  EXPECT_EQ(note_name(1), "Lebendig und menschlich");
  EXPECT_EQ(note_name(2), "Überwiegend natürlich");
  EXPECT_EQ(note_name(4), "Steril, klingt nach Maschine");
}
