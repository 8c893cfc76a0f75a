// The small shared builders: digit grouping, the capitals of a caption, the hint under a button.
#include <gtest/gtest.h>

#include "app/ui/zusatz/bausteine.hpp"
#include "app/design/optik.hpp"
#include "app/shell/band/nachrichten.hpp"
#include "plattform/oberflaeche/bausteine.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

// Supplies El, text and knopf for the app's message type; the tests below use these names
// unqualified.
OBERFLAECHE_BAUSTEINE(app::Nachricht)

using oberflaeche::Art;

TEST(ZahlGruppiert, GruppenZuDreiVonRechtsMitSchmalemLeerzeichen) {
  // U+202F, the narrow no-break space, keeps a number from being split at a line end.
  const std::string s = "\u202F";
  // 999 and 1000 lie on either side of the first separator, and 100000 shows that a full leading
  // group gets none in front. The last value is the largest a uint64_t can hold, with 20 digits.
  const std::pair<std::uint64_t, std::string> faelle[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1" + s + "000"},
      {12345, "12" + s + "345"},
      {100000, "100" + s + "000"},
      {1234567, "1" + s + "234" + s + "567"},
      {18446744073709551615ull, "18" + s + "446" + s + "744" + s + "073" + s + "709" + s + "551" + s + "615"},
  };
  for (const auto& [n, erwartet] : faelle) EXPECT_EQ(app::zahl_gruppiert(n), erwartet) << n;
}

TEST(AbschnittTitel, GrossbuchstabenAuchFuerUmlaute) {
  // Umlauts take more than one byte in UTF-8, so capitals made byte by byte would leave them
  // small. Signs such as @ and the brackets stay unchanged.
  const El t = app::abschnitt_titel("Querverweise (@kap:) über Änderungen");
  EXPECT_EQ(oberflaeche::knoten_text(t.k), "QUERVERWEISE (@KAP:) ÜBER ÄNDERUNGEN");
  const auto& d = std::get<oberflaeche::TextDaten>(t.k.daten);
  EXPECT_EQ(d.groesse, 10);
  EXPECT_EQ(d.farbe, app::aktuelle_farben().text_leise);
}

TEST(MitHinweis, DerKnopfBleibtDrueckbarUndDerHinweisLiegtUntenMittig) {
  const El k = app::mit_hinweis(knopf(text("Los")).bei_druck(app::nachrichten::Speichern{}), "Tipp");
  ASSERT_EQ(k.k.art, Art::Tooltip);
  const auto& d = std::get<oberflaeche::TooltipDaten>(k.k.daten);
  EXPECT_EQ(d.lage, oberflaeche::TooltipLage::UntenMitte);
  EXPECT_EQ(d.luecke, 4);
  EXPECT_EQ(d.innenabstand, 5);
  // Presses the button through the tooltip around it, to show that the wrapper does not swallow
  // the message.
  auto los = oberflaeche::finde_text(k, "Los");
  ASSERT_TRUE(los);
  auto n = oberflaeche::druecke(*los);
  ASSERT_TRUE(n);
  EXPECT_NE(n->als<app::nachrichten::Speichern>(), nullptr);
  // The button comes first and the hint second; the next check relies on this order.
  ASSERT_EQ(k.k.kinder.size(), 2u);
  EXPECT_EQ(oberflaeche::alle_texte(k.k.kinder[1]), "Tipp");
  EXPECT_EQ(std::get<oberflaeche::TextDaten>(oberflaeche::finde_text(k, "Tipp")->knoten().daten).groesse, 11);
}

TEST(KennzahlZeile, WertStehtRechtsHinterEinemFuellendenPlatz) {
  const El z = app::kennzahl_zeile("Wörter", "1\u202F200");
  // Label, space and value. The row and the space both fill the available width, which pushes the
  // value to the right edge.
  ASSERT_EQ(z.k.kinder.size(), 3u);
  EXPECT_EQ(z.k.masse.breite, oberflaeche::fuellen());
  EXPECT_EQ(z.k.kinder[1].art, Art::Platz);
  EXPECT_EQ(z.k.kinder[1].masse.breite, oberflaeche::fuellen());
  EXPECT_EQ(oberflaeche::knoten_text(z.k.kinder[2]), "1\u202F200");
}

TEST(Trennlinien, WaagrechtVolleBreiteSenkrechtVolleHoehe) {
  const El w = app::trennlinie();
  EXPECT_EQ(w.k.masse.breite, oberflaeche::fuellen());
  EXPECT_EQ(w.k.masse.hoehe, oberflaeche::fest(1));
  const El s = app::trennlinie_senkrecht();
  EXPECT_EQ(s.k.masse.hoehe, oberflaeche::fuellen());
  // The upright line has its width of 1 on the inner child, while the outer element carries the
  // height.
  EXPECT_EQ(s.k.kinder.at(0).masse.breite, oberflaeche::fest(1));
}

}  // namespace
