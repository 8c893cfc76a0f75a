// The typeset preview pane as an element tree: running, set, failed over earlier pages, with
// more pages than it shows, the Pandoc notice and the two buttons that switch the kind.
#include <gtest/gtest.h>

#include "app/shell/pruefen/nachrichten.hpp"
#include "app/ui/vorschau/satzvorschau.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

using app::Nachricht;
namespace o = oberflaeche;

// The smallest possible page: one pixel of four bytes, as only the number of pictures matters
// here.
o::Raster seite() {
  return {1, 1, std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{255, 255, 255, 255})};
}

// Counts the pictures in the whole subtree, the node itself included, so it does not depend on how
// the pane nests its pages.
std::size_t bilder(const o::Knoten& k) {
  std::size_t n = k.art == o::Art::Bild;
  for (const auto& kind : k.kinder) n += bilder(kind);
  return n;
}

// A version that needs no notice. An empty optional stands for Pandoc not being found.
const std::optional<std::string> PANDOC_3 = "3.1.3";

// A finished run. The number of pages set and the pictures kept are separate values, because the
// first may be larger: 30 pages with 24 pictures leave 6 that are only mentioned.
app::SatzvorschauStand gesetzt(std::size_t seitenzahl, std::size_t gezeigt) {
  app::SatzvorschauStand s{.weg = "Buchsatz der Zandorel", .seitenzahl = seitenzahl};
  s.seiten.assign(gezeigt, seite());
  return s;
}

TEST(Satzvorschau, ZeigtDenWegUndHoechstensDieGesetztenBilder) {
  const auto e = app::satzvorschau_ansicht(gesetzt(30, 24), PANDOC_3);
  EXPECT_TRUE(o::finde_text(e, "Buchsatz der Zandorel · 30 Seiten"));
  EXPECT_EQ(bilder(e.k), 24u);
  EXPECT_TRUE(o::finde_text(e, "… weitere 6 Seiten werden nicht angezeigt"));
  EXPECT_FALSE(o::finde_text_teil(e, "Pandoc fehlt"));
  // With a picture for every page, the line about further pages has to disappear.
  const auto alle = app::satzvorschau_ansicht(gesetzt(2, 2), PANDOC_3);
  EXPECT_FALSE(o::finde_text_teil(alle, "weitere"));
}

TEST(Satzvorschau, EineSeiteStehtInDerEinzahl) {
  EXPECT_TRUE(o::finde_text(app::satzvorschau_ansicht(gesetzt(1, 1), PANDOC_3), "Buchsatz der Zandorel · 1 Seite"));
  // 25 - 24 leaves one page, so noun and verb both change to the singular.
  const auto e = app::satzvorschau_ansicht(gesetzt(25, 24), PANDOC_3);
  EXPECT_TRUE(o::finde_text(e, "… weitere 1 Seite wird nicht angezeigt"));
}

TEST(Satzvorschau, StatuszeileWaehrendUndVorDemErstenSatz) {
  // Pages from an earlier run are present while the new one is running. The empty state below has
  // no pages and no run yet, and gets a different text.
  auto s = gesetzt(3, 3);
  s.laeuft = true;
  EXPECT_TRUE(o::finde_text(app::satzvorschau_ansicht(s, PANDOC_3), "setze …"));
  EXPECT_TRUE(o::finde_text(app::satzvorschau_ansicht({}, PANDOC_3), "wird gesetzt …"));
}

TEST(Satzvorschau, FehlerUeberDenAltenSeitenUndNurDreiWarnungen) {
  // The pages stay in the state next to the error, and both must be shown.
  auto s = gesetzt(2, 2);
  s.fehler = "Typst: unbekannte Variable";
  // One more than is shown: the fourth has to be dropped.
  s.warnungen = {"w1", "w2", "w3", "w4"};
  const auto e = app::satzvorschau_ansicht(s, std::nullopt);
  EXPECT_TRUE(o::finde_text(e, "Nicht gesetzt: Typst: unbekannte Variable"));
  EXPECT_EQ(bilder(e.k), 2u);
  EXPECT_TRUE(o::finde_text(e, "w3"));
  EXPECT_FALSE(o::finde_text(e, "w4"));
  EXPECT_TRUE(o::finde_text_teil(e, "Pandoc fehlt: Es setzt der eingebaute Übersetzer."));
}

TEST(Satzvorschau, KnoepfeWechselnDieArt) {
  // Each pane offers the way to the other: the typeset view sends true for the text preview, and
  // the header of the text preview sends false.
  const auto text = o::druecke(*o::finde_text(app::satzvorschau_ansicht({}, PANDOC_3), "Text"));
  ASSERT_TRUE(text && text->als<app::nachrichten::TextvorschauSetzen>());
  EXPECT_TRUE(text->als<app::nachrichten::TextvorschauSetzen>()->text);
  const auto satz = o::druecke(*o::finde_text(app::textvorschau_kopf(), "Satzvorschau"));
  ASSERT_TRUE(satz && satz->als<app::nachrichten::TextvorschauSetzen>());
  EXPECT_FALSE(satz->als<app::nachrichten::TextvorschauSetzen>()->text);
}

// Debian 12's Pandoc 2.17 is found, but too old: the notice says so and names it.
TEST(Satzvorschau, ZuAltesPandocWirdAlsZuAltGenannt) {
  // The version is there but its major number is below 3, so this must not read like the missing
  // case.
  const auto e = app::satzvorschau_ansicht(gesetzt(2, 2), std::string("2.17.1.1"));
  EXPECT_FALSE(o::finde_text_teil(e, "Pandoc fehlt"));
  EXPECT_TRUE(o::finde_text_teil(e, "Pandoc 2.17.1.1 ist zu alt (nötig ist Version 3 oder neuer)"));
  EXPECT_FALSE(o::finde_text_teil(app::satzvorschau_ansicht(gesetzt(2, 2), PANDOC_3), "Pandoc"));
}

}  // namespace
