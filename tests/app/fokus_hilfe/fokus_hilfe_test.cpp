/*
 * Builds form rows over a small message type of its own and drives them directly: a search finds
 * the control in the row, then a slide, a choice or a key press returns the message it would send,
 * which is compared with the expected one.
 */
#include "app/fokus_hilfe.hpp"

#include <gtest/gtest.h>

#include <QtGlobal>
#include <variant>

#include "plattform/oberflaeche/suche.hpp"

namespace zeilenprobe {

// The defaulted comparison is what lets std::variant, and so EXPECT_EQ, compare whole messages.
struct Zahl {
  std::uint32_t wert;
  bool operator==(const Zahl&) const = default;
};
struct Lage {
  std::string text;
  bool operator==(const Lage&) const = default;
};
using Nachricht = std::variant<Zahl, Lage>;
OBERFLAECHE_BAUSTEINE(Nachricht)

TEST(Formzeilen, ReglerzeileZeigtDenWertWieGegebenUndDenReglerImBereich) {
  // The given 18 lies above the range 6 to 16: the text keeps 18, while the slider stands at 16.
  const auto zeile = app::fokus_regler_zeile<Nachricht>("Schriftgröße der Rückseite", 18, 6, 16, "pt",
                                                        [](double w) { return Zahl{static_cast<std::uint32_t>(w)}; });
  EXPECT_TRUE(oberflaeche::finde_text(zeile, "Schriftgröße der Rückseite"));
  EXPECT_TRUE(oberflaeche::finde_text(zeile, "18 pt"));
  const auto regler = oberflaeche::finde_art(zeile, oberflaeche::Art::Regler);
  ASSERT_TRUE(regler);
  const auto& daten = std::get<oberflaeche::ReglerDaten>(regler->knoten().daten);
  EXPECT_EQ(daten.wert, 16);
  EXPECT_EQ(daten.schritt, 1);
  EXPECT_EQ(oberflaeche::schiebe(*regler, 9), Nachricht(Zahl{9}));
  // Keys step from the given 18, not from the slider's 16: Right would reach 19 and is cut to 16,
  // Left gives 17.
  EXPECT_EQ(app::fokus_taste<Nachricht>(zeile.k, Qt::Key_Right), Nachricht(Zahl{16}));
  EXPECT_EQ(app::fokus_taste<Nachricht>(zeile.k, Qt::Key_Left), Nachricht(Zahl{17}));
}

TEST(Formzeilen, AuswahlzeileSchreitetWieDieMaus) {
  const std::vector<std::string> lagen{"Links", "Mitte", "Rechts"};
  const auto zeile = app::fokus_auswahl_zeile<Nachricht>("Sichtbarer Ausschnitt, wenn das Bild zugeschnitten wird",
                                                         lagen, std::string("Mitte"),
                                                         [](std::string s) { return Lage{std::move(s)}; });
  EXPECT_TRUE(oberflaeche::finde_text(zeile, "Sichtbarer Ausschnitt, wenn das Bild zugeschnitten wird"));
  const auto liste = oberflaeche::finde_art(zeile, oberflaeche::Art::Auswahl);
  ASSERT_TRUE(liste);
  EXPECT_EQ(oberflaeche::waehle(*liste, 0), Nachricht(Lage{"Links"}));
  // From "Mitte" at index 1, Down leads to index 2 and Up to index 0.
  EXPECT_EQ(app::fokus_taste<Nachricht>(zeile.k, Qt::Key_Down), Nachricht(Lage{"Rechts"}));
  EXPECT_EQ(app::fokus_taste<Nachricht>(zeile.k, Qt::Key_Up), Nachricht(Lage{"Links"}));
}

}  // namespace zeilenprobe
