// The side panel's Tempo page as element trees over the edges of its figures: the word goal,
// the measured writing time, the reading time with code lines and the sentence-rhythm bars.
#include <fmt/format.h>

#include "app/design/design.hpp"
#include "app/main/temposeite.hpp"
#include "seitenleiste_fixture.hpp"

namespace {

using namespace seitenleiste_test;

// The rhythm bars: boxes 2 wide.
std::vector<const oberflaeche::Knoten*> balken(const oberflaeche::Knoten& k) {
  std::vector<const oberflaeche::Knoten*> liste;
  // The list points into the tree it was given, so the element must outlive it. Taking only the
  // size of a temporary's list within one expression is fine.
  if (k.art == oberflaeche::Art::Behaelter && k.masse.breite == oberflaeche::fest(2)) liste.push_back(&k);
  for (const auto& kind : k.kinder)
    for (const auto* b : balken(kind)) liste.push_back(b);
  return liste;
}

app::Farbe flaeche(const oberflaeche::Knoten& k) {
  // Works only for a box with a background; another kind of node makes std::get throw.
  return *std::get<oberflaeche::BehaelterDaten>(k.daten).optik.fn(app::aktuelles_thema()).hintergrund;
}

// The note is high enough for a rated page, so tests vary only the sentence lengths or the word
// count.
kern::StilAnalyse bewertet(std::vector<std::size_t> laengen = {10, 12}) {
  kern::StilAnalyse s;
  s.note = 2;
  s.woerter = 400;
  s.satzlaengen = std::move(laengen);
  s.mittlere_satzlaenge = 12.25f;
  s.anteil_kurze_saetze = 0.25f;
  s.anteil_lange_saetze = 0.1f;
  return s;
}

class Temposeite : public Seitenleiste {
 protected:
  El tempo(const kern::StilAnalyse& s = bewertet()) {
    // The chapter is dereferenced unchecked, so oeffnen must have run first.
    return app::tempo_seite(a, *kern::kapitel_finden(a.band.offenes_buch, "kap"), s);
  }
  // Replaces the chapter's whole record: seconds written, words added, words removed.
  void zeit(std::uint64_t sekunden, std::uint64_t hinzu, std::uint64_t entfernt) {
    a.navigation.schreibbuchfuehrung.statistik.kapitel["kap"] = {sekunden, hinzu, entfernt};
  }
};


TEST_F(Temposeite, WortzielNullUndUeberschritten) {
  // A goal of 0 counts as reached and must not divide by zero; 3 words of 2 stay capped at 100 %.
  for (std::uint64_t ziel : {0, 2}) {
    oeffnen("Drei kleine Wörter", "teil-1.md", ziel);
    const El e = tempo();
    EXPECT_TRUE(hat_text(e, fmt::format("3 von {} Wörtern (100 %)", ziel))) << oberflaeche::alle_texte(e.k);
    EXPECT_TRUE(hat_text(e, "Ziel erreicht"));
  }
  oeffnen("Drei kleine Wörter", "teil-1.md", 10);
  EXPECT_TRUE(hat_text(tempo(), "7 Wörter"));
}

TEST_F(Temposeite, SchreibzeitAbSechzigSekunden) {
  // Three words are written, so 1003 leaves a round 1000 to go for the forecast.
  oeffnen("Drei kleine Wörter", "teil-1.md", 1003);
  const std::string messhinweis =
      "Die Schreibzeit dieses Kapitels wird gemessen, sobald du hier tippst (Pausen über fünf Minuten zählen nicht).";
  EXPECT_TRUE(hat_text(tempo(), messhinweis));
  // One second short of a minute still counts as not measured, despite the 100 words added.
  zeit(59, 100, 0);
  EXPECT_TRUE(hat_text(tempo(), messhinweis));
  zeit(3600, 500, 0);
  El e = tempo();
  EXPECT_FALSE(hat_text(e, messhinweis));
  EXPECT_TRUE(hat_text(e, "1 h 00 min"));
  EXPECT_TRUE(hat_text(e, "500 Wörter / Std."));
  EXPECT_TRUE(hat_text(e, "≈ 2 h 00 min"));  // 1000 words left at 500 an hour
  // More words removed than added would give a negative pace; it is shown as 0, and without a pace
  // there is no forecast. 7500 s are 2 h 05 min.
  zeit(7500, 10, 50);
  e = tempo();
  EXPECT_TRUE(hat_text(e, "2 h 05 min"));
  EXPECT_TRUE(hat_text(e, "0 Wörter / Std."));
  EXPECT_FALSE(hat_text(e, "Bis zum Ziel"));
}

TEST_F(Temposeite, LesedauerZaehltCodezeilenOhneBacktickZaeune) {
  // Inside the backtick fence only the two lines of code count. The tilde block counts whole with
  // its fences, 3 lines, which makes 5 lines and 5 × 8 s = 40 s.
  oeffnen("```rust\nfn a() {}\nfn b() {}\n```\n~~~\nx\n~~~\n");
  kern::StilAnalyse s;  // too little running text
  const El e = tempo(s);
  EXPECT_TRUE(hat_text(e, "Fließtext 0 Wörter bei 200 Wörtern/Min. plus 5 Codezeilen à 8 s"));
  EXPECT_TRUE(hat_text(e, "≈ 1 min"));  // 40 s
  EXPECT_TRUE(hat_text(e, "Zu wenig Fließtext für den Satzrhythmus."));
  s = bewertet();
  s.woerter = 1000;
  // 1000 words at 200 a minute take 300 s; with the 40 s of code that is 340 s, shown as 6
  // minutes.
  EXPECT_TRUE(hat_text(tempo(s), "≈ 6 min"));  // 300 s + 40 s
}

TEST_F(Temposeite, RhythmusBalkenJeAbschnittUndFarbe) {
  oeffnen("Text.");
  EXPECT_EQ(balken(tempo(bewertet(std::vector<std::size_t>(144, 10))).k).size(), 72u);
  // At most 72 bars are drawn. 144 sentences fit with two to a bar; 145 need three to a bar, which
  // gives 48 full bars and one for the last sentence.
  EXPECT_EQ(balken(tempo(bewertet(std::vector<std::size_t>(145, 10))).k).size(), 49u);
  EXPECT_TRUE(hat_text(tempo(bewertet({})), "Zu wenig Text"));

  const app::Designfarben& f = app::aktuelle_farben();
  struct Fall { std::size_t laenge; float hoehe; app::Farbe farbe; };
  // A bar grows by 1.1 per word: 8 words give 8.8. One word would give 1.1 but is raised to the
  // minimum of 2.2, and from 40 words on the height stays at 44.
  for (const Fall& fall : {Fall{1, 2.2f, f.akzent}, Fall{8, 8.8f, f.akzent}, Fall{12, 13.2f, f.text_leise},
                           Fall{25, 27.5f, f.warnung}, Fall{40, 44, f.warnung}, Fall{90, 44, f.warnung}}) {
    const El e = tempo(bewertet({fall.laenge}));
    const auto b = balken(e.k);
    // Must stop the test on failure, since b[0] is read next.
    ASSERT_EQ(b.size(), 1u);
    EXPECT_FLOAT_EQ(b[0]->masse.hoehe.wert, fall.hoehe) << fall.laenge;
    EXPECT_EQ(flaeche(*b[0]), fall.farbe) << fall.laenge;
  }
  const El e = tempo();
  // The mean of 12.25 appears with a decimal comma and one digit, as 12,2 and not 12,3.
  EXPECT_TRUE(hat_text(e, "12,2 Wörter"));
  EXPECT_TRUE(hat_text(e, "25 %"));
  EXPECT_TRUE(hat_text(e, "10 %"));
}

}  // namespace
