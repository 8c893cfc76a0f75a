// The chapter editor's marking settings: built from the state, and the same shared stores for
// as long as their inputs stay.
#include <gtest/gtest.h>

#include "app/main/schreiben_eingaben.hpp"
#include "kern/lib/demo.hpp"

namespace {

// The demo book with "kap-01" open. The tests below change teile[0].kapitel[0] and expect the
// settings to follow, so that has to be the open chapter.
app::Anwendung anwendung() {
  app::Anwendung a;
  a.band.offenes_buch = kern::demo_buch();
  a.navigation.aktuelles_kapitel = "kap-01";
  return a;
}

TEST(Markiereinstellungen, GleicheEingabenGebenDieselbenSpeicher) {
  const app::Anwendung a = anwendung();
  const auto erste = app::markierer_einstellungen(a);
  const auto zweite = app::markierer_einstellungen(a);
  EXPECT_EQ(erste.stand, zweite.stand);
  EXPECT_EQ(erste.marken, zweite.marken);
  EXPECT_EQ(erste.stil_marken, zweite.stil_marken);
  // Two null pointers would also compare equal, so these checks make sure that real stores were
  // shared.
  ASSERT_TRUE(erste.marken);
  ASSERT_TRUE(erste.stil_marken);
}

// Each entry changes one input of the settings. An input missing from the comparison would leave
// the editor with outdated marks, so a new input needs an entry here.
TEST(Markiereinstellungen, JedeEingabeErneuertDieEinstellungen) {
  using Aenderung = void (*)(app::Anwendung&);
  const Aenderung aenderungen[] = {
      [](app::Anwendung& a) { a.konfig.hell = true; },
      [](app::Anwendung& a) { a.sprache.ausnahmen.woerter.push_back("Hobelbank"); },
      [](app::Anwendung& a) { a.korrektur.ignorierte_woerter.insert("Kernholz"); },
      [](app::Anwendung& a) { a.konfig.stilhelfer = {"lange-saetze"}; },
      [](app::Anwendung& a) { a.sprache.sprachbefunde.push_back({.stelle = "", .von_zeile = 2, .von_spalte = 1, .bis_zeile = 2, .bis_spalte = 5}); },
      [](app::Anwendung& a) { a.band.offenes_buch.teile[0].kapitel[0].datei = "teil-1.typ"; },
  };
  for (const Aenderung aendern : aenderungen) {
    // A fresh state for each change, so that a difference comes from this one input and not from
    // an earlier entry.
    app::Anwendung a = anwendung();
    const auto vorher = app::markierer_einstellungen(a);
    aendern(a);
    const auto nachher = app::markierer_einstellungen(a);
    EXPECT_NE(vorher.stand, nachher.stand);
    EXPECT_NE(vorher.marken, nachher.marken);
  }
}

TEST(Markiereinstellungen, InhaltAusDemZustand) {
  app::Anwendung a = anwendung();
  a.sprache.ausnahmen.woerter = {"Hobelbank"};
  a.korrektur.ignorierte_woerter = {"Kernholz"};
  a.konfig.stilhelfer = {"dreierreihen", "gedankenstriche"};
  a.sprache.sprachbefunde.push_back({.stelle = "", .von_zeile = 2, .von_spalte = 1, .bis_zeile = 3, .bis_spalte = 5});
  // The ending in capitals must still count as Typst.
  a.band.offenes_buch.teile[0].kapitel[0].datei = "teil-1.TYP";
  const auto e = app::markierer_einstellungen(a);
  EXPECT_TRUE(e.eigene_woerter->contains("Hobelbank"));
  EXPECT_TRUE(e.eigene_woerter->contains("Kernholz"));
  // The names become numbers in ascending order, not in the order of the settings:
  // "gedankenstriche" is 0 and "dreierreihen" is 4, though the latter is named first.
  EXPECT_EQ(*e.stil_arten, (std::vector<std::uint8_t>{0, 4}));
  ASSERT_EQ(e.befunde->size(), 1u);
  // Lines and columns are taken over unchanged, with no shift by one in either direction.
  EXPECT_EQ((*e.befunde)[0].erste_zeile, 2u);
  EXPECT_EQ((*e.befunde)[0].start, 1u);
  EXPECT_EQ((*e.befunde)[0].letzte_zeile, 3u);
  EXPECT_EQ((*e.befunde)[0].ende, 5u);
  EXPECT_TRUE(e.typst);
  EXPECT_FALSE(e.pruefer);
  a.navigation.aktuelles_kapitel = "fehlt";
  // With an open chapter that the book does not have, there is no file name to go by, and the
  // answer is false.
  EXPECT_FALSE(app::markierer_einstellungen(a).typst);
}

}  // namespace

namespace {

// A chapter of twenty sentences of which `lang` have 26 words and the rest 10.
std::string saetze(int lang) {
  std::string t = "## Kapitel [k]: Stil\n\n";
  for (int i = 0; i < 20; ++i) {
    // The share of long sentences is lang / 20, so saetze(6) gives 0.3 and saetze(0) gives 0.
    const int woerter = i < lang ? 26 : 10;
    for (int w = 0; w < woerter; ++w) t += (w ? " wort" : "Wort");
    t += ". ";
  }
  return t + "\n";
}

// Turns channels of 0 to 255 into the range 0 to 1 used by Farbe, fully opaque.
constexpr oberflaeche::Farbe rgb(float r, float g, float b) { return {r / 255, g / 255, b / 255, 1}; }

TEST(Kapitelfarben, LangeSaetzeVonRotUeberGelbNachGruen) {
  struct Fall {
    float anteil;
    oberflaeche::Farbe farbe;
  };
  // A share of 0.1 is green, 0.2 yellow and 0.3 red. Outside this range the colour stays at its
  // end, so 0.05 looks like 0.1 and 0.5 like 0.3.
  for (const Fall& f : {Fall{0.2f, rgb(240, 196, 50)}, Fall{0.1f, rgb(72, 178, 96)}, Fall{0.05f, rgb(72, 178, 96)},
                        Fall{0.3f, rgb(222, 70, 70)}, Fall{0.5f, rgb(222, 70, 70)}}) {
    kern::StilAnalyse analyse;
    // A note of 0 would give no colour at all, so it is set before the share is tested.
    analyse.note = 2;
    analyse.anteil_lange_saetze = f.anteil;
    const auto farbe = app::stilfarbe(analyse, {3});
    ASSERT_TRUE(farbe) << f.anteil;
    EXPECT_NEAR(farbe->r, f.farbe.r, 1e-5) << f.anteil;
    EXPECT_NEAR(farbe->g, f.farbe.g, 1e-5) << f.anteil;
    EXPECT_NEAR(farbe->b, f.farbe.b, 1e-5) << f.anteil;
  }
}

TEST(Kapitelfarben, DerSchlechtesteHelferEntscheidet) {
  kern::StilAnalyse analyse;
  analyse.note = 2;
  analyse.anteil_lange_saetze = 0;
  analyse.kategorien = {{.name = "Gedankenstriche", .wert = "", .bewertung = 0}, {.name = "Füllformeln", .wert = "", .bewertung = NAN}};
  // Helper 3 reads the share of long sentences, which is 0 and would give green. Helper 0 reads
  // "Gedankenstriche" with the rating 0, which is red, and the worse of the two wins.
  EXPECT_EQ(app::stilfarbe(analyse, {3, 0}), rgb(222, 70, 70));
  EXPECT_EQ(app::stilfarbe(analyse, {3, 1}), rgb(72, 178, 96));  // a rating that is no number is skipped
  EXPECT_FALSE(app::stilfarbe(analyse, {2}));                    // no such category
  analyse.note = 0;
  EXPECT_FALSE(app::stilfarbe(analyse, {3}));                    // too little text
}

TEST(Kapitelfarben, OhneHelferKeineAnalyseUndJedesKapitelNurBeiNeuemText) {
  app::Anwendung a = anwendung();
  EXPECT_TRUE(app::kapitel_farben(a).empty());
  // Without helpers nothing may be analysed, so the cache has to stay empty too, not just the
  // result.
  EXPECT_TRUE(a.kapitel_stil_cache.empty());

  a.konfig.stilhelfer = {"lange-saetze"};
  kern::Teil& teil = a.band.offenes_buch.teile[0];
  teil.kapitel[0].text = saetze(0);
  a.navigation.aktueller_teil = "unbekannt";  // the first part stands in
  const auto farben = app::kapitel_farben(a);
  ASSERT_TRUE(farben.contains(teil.kapitel[0].id));
  EXPECT_EQ(farben.at(teil.kapitel[0].id), rgb(72, 178, 96));
  // Keeps the cached result for comparison: it must stay the same after a second call with
  // unchanged text and be replaced once the text differs.
  const auto gemerkt = a.kapitel_stil_cache.at(teil.kapitel[0].id).second;
  app::kapitel_farben(a);
  EXPECT_EQ(a.kapitel_stil_cache.at(teil.kapitel[0].id).second, gemerkt);

  teil.kapitel[0].text = saetze(6);
  // Six of twenty sentences are long, a share of 0.3, which is where red begins. The change of
  // text alone must bring the new colour, with no call to clear the cache.
  EXPECT_EQ(app::kapitel_farben(a).at(teil.kapitel[0].id), rgb(222, 70, 70));
  EXPECT_NE(a.kapitel_stil_cache.at(teil.kapitel[0].id).second, gemerkt);
}

}  // namespace
