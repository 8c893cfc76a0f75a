// The chapter editor's marking settings: built from the state, and the same shared stores for
// as long as their inputs stay.
#include <gtest/gtest.h>

#include "app/main/schreiben_eingaben.hpp"
#include "kern/lib/demo.hpp"

namespace {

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
  ASSERT_TRUE(erste.marken);
  ASSERT_TRUE(erste.stil_marken);
}

TEST(Markiereinstellungen, JedeEingabeErneuertDieEinstellungen) {
  using Aenderung = void (*)(app::Anwendung&);
  const Aenderung aenderungen[] = {
      [](app::Anwendung& a) { a.konfig.hell = true; },
      [](app::Anwendung& a) { a.sprache.ausnahmen.woerter.push_back("Hobelbank"); },
      [](app::Anwendung& a) { a.korrektur.ignorierte_woerter.insert("Kernholz"); },
      [](app::Anwendung& a) { a.konfig.stilhelfer = {"lange-saetze"}; },
      [](app::Anwendung& a) { a.sprache.sprachbefunde.push_back({.von_zeile = 2, .von_spalte = 1, .bis_zeile = 2, .bis_spalte = 5}); },
      [](app::Anwendung& a) { a.band.offenes_buch.teile[0].kapitel[0].datei = "teil-1.typ"; },
  };
  for (const Aenderung aendern : aenderungen) {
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
  a.sprache.sprachbefunde.push_back({.von_zeile = 2, .von_spalte = 1, .bis_zeile = 3, .bis_spalte = 5});
  a.band.offenes_buch.teile[0].kapitel[0].datei = "teil-1.TYP";
  const auto e = app::markierer_einstellungen(a);
  EXPECT_TRUE(e.eigene_woerter->contains("Hobelbank"));
  EXPECT_TRUE(e.eigene_woerter->contains("Kernholz"));
  EXPECT_EQ(*e.stil_arten, (std::vector<std::uint8_t>{0, 4}));
  ASSERT_EQ(e.befunde->size(), 1u);
  EXPECT_EQ((*e.befunde)[0].erste_zeile, 2u);
  EXPECT_EQ((*e.befunde)[0].start, 1u);
  EXPECT_EQ((*e.befunde)[0].letzte_zeile, 3u);
  EXPECT_EQ((*e.befunde)[0].ende, 5u);
  EXPECT_TRUE(e.typst);
  EXPECT_FALSE(e.pruefer);
  a.navigation.aktuelles_kapitel = "fehlt";
  EXPECT_FALSE(app::markierer_einstellungen(a).typst);
}

}  // namespace
