/*
 * Checks the building blocks of the style analysis one by one: telling prose lines from other
 * Markdown, stripping markup, splitting into words and sentences, counting phrases and spotting
 * rows of three. Expected values are mostly literal texts with umlauts, typographic quotes and
 * no-break spaces, since these take several bytes and break code that counts bytes as characters.
 * The sentence tests expect views into the input, so the pieces keep their original spelling.
 */
#include <gtest/gtest.h>

#include "kern/stil/dreierreihe.hpp"
#include "kern/stil/fliesstext.hpp"
#include "kern/stil/phrasen.hpp"
#include "kern/stil/saetze.hpp"
#include "kern/stil/woerter.hpp"
#include "kern/stil/wortlisten.hpp"

using namespace kern;
using Saetze = std::vector<std::string_view>;

TEST(Fliesstext, ErkenntZeilenDieKeinFliesstextSind) {
  struct Fall {
    std::string_view zeile;
    bool fliesstext;
  };
  // The near misses fix the limits of the rule. A number needs one full stop and a blank behind it
  // to be a list item, so "1.5. Fassung" stays prose. A hyphen without a blank, or a dash with
  // nothing behind it, is prose too.
  for (const Fall& f : std::initializer_list<Fall>{
           {"## Überschrift", false},
           {"| a | b |", false},
           {"  - Punkt", false},
           {"* Punkt", false},
           {"+ Punkt", false},
           {"![Bild](a.png)", false},
           {"12. Schritt", false},
           {"1.5. Fassung", true},
           {"2025 war ein Jahr. Dann kam 2026.", true},
           {"– Gedanke", false},
           {"— Gedanke", false},
           {"– ", true},
           {"-Minus am Anfang", true},
           {"> Ein Zitat „mit“ Rede", true},
           {"   ", true},
           {"Ganz normaler Satz über Straßen.", true},
       }) {
    EXPECT_EQ(ist_fliesstext(f.zeile), f.fliesstext) << f.zeile;
  }
}

TEST(ProsaBereinigen, ErsetztCodeUndVerweiseUndStreichtLinkziele) {
  // The reference ends at the next blank, so the closing full stop goes with it and is missing
  // from the result.
  EXPECT_EQ(prosa_bereinigen("Nutze `make` und [den Leitfaden](ziel.md) in @kap:start."), "Nutze Code und den Leitfaden in Kapitel");
  // Without a target in parentheses just the opening bracket is dropped and "]" stays. The @ of
  // the mail address stays because no "kap:" follows it.
  EXPECT_EQ(prosa_bereinigen("**Fett** und _kursiv_ [ohne] Ziel, E-Mail an a@b.de"), "Fett und kursiv ohne] Ziel, E-Mail an a@b.de");
  EXPECT_EQ(prosa_bereinigen("Siehe @kap:größe\u00a0dort"), "Siehe Kapitel\u00a0dort");
  // An unclosed backtick takes the rest of the text with it, and no "Code" is put in its place.
  EXPECT_EQ(prosa_bereinigen("Offen `code ohne Ende und mehr"), "Offen ");
}

TEST(Wortliste, TrenntAnAllemAusserBuchstabenZiffernApostrophUndBindestrich) {
  EXPECT_EQ(wortliste("E-Mail-Adresse, -- und Peter’s"), (std::vector<std::string>{"e-mail-adresse", "und", "peter’s"}));
  // The comma splits "3,5" into two words, and the capital ẞ is lowered to ß.
  EXPECT_EQ(wortliste("„Größe“ – ÄRGER über 3,5 STRAẞEN"),
            (std::vector<std::string>{"größe", "ärger", "über", "3", "5", "straßen"}));
  // Apostrophes and hyphens hold a word together inside it but are stripped from its edges. A run
  // made of nothing else gives no word.
  EXPECT_EQ(wortliste("'Zitat' -x- ’’"), (std::vector<std::string>{"zitat", "x"}));
}

TEST(SaetzeTeilen, AbkuerzungenInitialenUndEinzelneZiffernEndenKeinenSatz) {
  EXPECT_EQ(saetze_teilen("Das ist z. B. ein Test. Danach folgt mehr."), (Saetze{"Das ist z. B. ein Test.", "Danach folgt mehr."}));
  // A single digit before the full stop reads like a day or a number in a list, so the sentence
  // goes on even though a capital follows.
  EXPECT_EQ(saetze_teilen("Er kam um 3. Danach ging er."), (Saetze{"Er kam um 3. Danach ging er."}));
  EXPECT_EQ(saetze_teilen("Siehe S. 4 und Abb. 2."), (Saetze{"Siehe S. 4 und Abb. 2."}));
  // "Prof." and the initial "Ä." do not split, while "kam." does. The initial takes two bytes, so
  // a test for a one-byte letter would miss it.
  EXPECT_EQ(saetze_teilen("Prof. Müller kam. Ä. Öztürk auch."), (Saetze{"Prof. Müller kam.", "Ä. Öztürk auch."}));
}

TEST(SaetzeTeilen, WasDemSatzzeichenFolgtEntscheidet) {
  EXPECT_EQ(saetze_teilen("Was nun?! Weiter geht es."), (Saetze{"Was nun?!", "Weiter geht es."}));
  // A closing quote directly behind the sentence sign keeps the sentence going, even before a
  // capital.
  EXPECT_EQ(saetze_teilen("Er sagte: „Komm!“ Dann ging er."), (Saetze{"Er sagte: „Komm!“ Dann ging er."}));
  // A small letter behind the full stop does not begin a sentence.
  EXPECT_EQ(saetze_teilen("Es regnet. dann kam die Sonne."), (Saetze{"Es regnet. dann kam die Sonne."}));
  // An opening quote may begin a sentence, so the split comes before it. The closing quote behind
  // "da?" prevents a second one.
  EXPECT_EQ(saetze_teilen("Warte … „Wer da?“ Niemand."), (Saetze{"Warte …", "„Wer da?“ Niemand."}));
  EXPECT_EQ(saetze_teilen("Und dann... Ende. 1990 begann es. »So?« (Ja.)"),
            (Saetze{"Und dann...", "Ende.", "1990 begann es.", "»So?« (Ja.)"}));
  // A remainder without a sentence sign is still a sentence, and the no-break space at its end is
  // trimmed like a plain blank.
  EXPECT_EQ(saetze_teilen("Zwei Sätze. Übrig bleibt \u00a0"), (Saetze{"Zwei Sätze.", "Übrig bleibt"}));
  EXPECT_EQ(saetze_teilen("Satz.  \n  "), (Saetze{"Satz."}));
  EXPECT_EQ(saetze_teilen(" . Dann."), (Saetze{".", "Dann."}));
  // Dashes and an ellipsis alone give no sentence, unlike the lone full stop above.
  EXPECT_EQ(saetze_teilen("— … –"), Saetze{});
}

TEST(Satzbereiche, SindBytebereicheImText) {
  const std::string_view text = "  Erst „Größe“. Dann Straße!  ";
  // The ranges are half open and leave out the blanks between sentences. The first is 2 to 21,
  // because its quotes take three bytes each and ö and ß two each; the second is 22 to 35.
  const auto bereiche = satzbereiche(text);
  ASSERT_EQ(bereiche.size(), 2u);
  EXPECT_EQ(text.substr(bereiche[0].first, bereiche[0].second - bereiche[0].first), "Erst „Größe“.");
  EXPECT_EQ(text.substr(bereiche[1].first, bereiche[1].second - bereiche[1].first), "Dann Straße!");
}

TEST(PhrasenZaehlen, ZaehltGanzeWoerterUndLaengerePhrasenZuerst) {
  auto zahl = [](std::string_view text) { return phrasen_zaehlen(text, fuellformeln_liste); };
  EXPECT_EQ(zahl("heutzutage ist heutzutage"), (std::vector<Phrasenzahl>{{"heutzutage", 2}}));
  EXPECT_TRUE(zahl("heutzutagewelt").empty());
  EXPECT_EQ(zahl("zusammenfassend lässt sich sagen"), (std::vector<Phrasenzahl>{{"zusammenfassend lässt sich sagen", 1}}));
  // "nahtlosen" counts because of its ending in "los" plus letters, while "unnahtlos" has a letter
  // in front and does not.
  EXPECT_EQ(zahl("nahtlosen übergang, nahtlos. unnahtlos"), (std::vector<Phrasenzahl>{{"nahtlos", 2}}));
  EXPECT_EQ(zahl("eine reise, maßgeblich und eine reise; meilenstein"),
            (std::vector<Phrasenzahl>{{"eine reise", 2}, {"maßgeblich", 1}, {"meilenstein", 1}}));
  // Equal counts come back in alphabetical order, not in the order of the text, where "jedoch"
  // stands second.
  EXPECT_EQ(phrasen_zaehlen("daher, jedoch. dennoch jedochmal darüber hinaus", verbindungswoerter_liste),
            (std::vector<Phrasenzahl>{{"daher", 1}, {"darüber hinaus", 1}, {"dennoch", 1}, {"jedoch", 1}}));
}

TEST(Dreierreihe, ErkenntReihenAusDreiGliedern) {
  EXPECT_TRUE(dreierreihe("Wir brauchen Mehl, Eier und Zucker."));
  EXPECT_TRUE(dreierreihe("Äpfel, Birnen oder Kirschen!"));
  // The last member may have two words, "sehr blau". The four words "ein halbes Pfund Zucker"
  // below are too many.
  EXPECT_TRUE(dreierreihe("Rot, grün und sehr blau?!"));
  EXPECT_FALSE(dreierreihe("Wir brauchen Mehl und Zucker."));
  EXPECT_FALSE(dreierreihe("Mehl, Eier und ein halbes Pfund Zucker."));
  EXPECT_FALSE(dreierreihe("Mehl, Eier, Zucker."));
}

TEST(ErstesProsawort, IstDasErsteWortDerWortliste) {
  // The word keeps its capital, unlike the lowered entries of wortliste, and loses the apostrophe
  // at its edge.
  EXPECT_EQ(erstes_prosawort("„-- ’Über‘ alles"), "Über");
  EXPECT_EQ(erstes_prosawort("- – …"), "");
  EXPECT_EQ(erstes_prosawort(""), "");
  EXPECT_EQ(erstes_prosawort("E-Mail-Adresse, bitte"), "E-Mail-Adresse");
}
