/*
 * Covers form rows from the control to the message, and the tables that turn visible labels into
 * stored setting keys. The slider and choice rows are built over a local message type and driven
 * by slides, choices and key presses. The later tests use the application's own messages and check
 * that these carry the key or the typed text, not the label on the screen.
 */
#include "app/fokus_hilfe.hpp"

#include <gtest/gtest.h>

#include <QtGlobal>
#include <variant>

#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/shell/stil/nachrichten.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace zeilenprobe {

// Stands for what a slider sends. Without the defaulted comparison the variant below could not be
// compared in EXPECT_EQ.
struct Zahl {
  std::uint32_t wert;
  bool operator==(const Zahl&) const = default;
};
// Stands for what a choice sends; being a separate type, it cannot be mistaken for a slider's
// message in the variant.
struct Lage {
  std::string text;
  bool operator==(const Lage&) const = default;
};
using Nachricht = std::variant<Zahl, Lage>;
OBERFLAECHE_BAUSTEINE(Nachricht)

TEST(Formzeilen, ReglerzeileZeigtDenWertWieGegebenUndDenReglerImBereich) {
  // The value 18 is outside the range 6 to 16, so the row must treat text and slider differently:
  // "18 pt" is shown as given, the slider is held at 16. The function passed last turns the
  // slider's double into the message.
  const auto zeile = app::fokus_regler_zeile<Nachricht>("Schriftgröße der Rückseite", 18, 6, 16, "pt",
                                                        [](double w) { return Zahl{static_cast<std::uint32_t>(w)}; });
  EXPECT_TRUE(oberflaeche::finde_text(zeile, "Schriftgröße der Rückseite"));
  EXPECT_TRUE(oberflaeche::finde_text(zeile, "18 pt"));
  const auto regler = oberflaeche::finde_art(zeile, oberflaeche::Art::Regler);
  // Has to end the test on failure, since the next line dereferences the result.
  ASSERT_TRUE(regler);
  const auto& daten = std::get<oberflaeche::ReglerDaten>(regler->knoten().daten);
  EXPECT_EQ(daten.wert, 16);
  EXPECT_EQ(daten.schritt, 1);
  EXPECT_EQ(oberflaeche::schiebe(*regler, 9), Nachricht(Zahl{9}));
  // The step of 1 is taken from the given 18 and not from the held 16. Right makes 19, which is
  // limited to 16; Left makes 17, so the first press to the left does not jump to 15.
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
  // A choice by index sends the entry's text, not its number.
  EXPECT_EQ(oberflaeche::waehle(*liste, 0), Nachricht(Lage{"Links"}));
  // The keys move relative to the current "Mitte": one entry down is "Rechts", one up is "Links".
  EXPECT_EQ(app::fokus_taste<Nachricht>(zeile.k, Qt::Key_Down), Nachricht(Lage{"Rechts"}));
  EXPECT_EQ(app::fokus_taste<Nachricht>(zeile.k, Qt::Key_Up), Nachricht(Lage{"Links"}));
}

}  // namespace zeilenprobe

namespace zuordnungsprobe {

namespace n = app::nachrichten;

// Labels are matched as whole texts, so rewording one on the screen without its mapping would
// store another key. An unknown design falls back to "auto" and an unknown paragraph format to
// "text".
TEST(Formzuordnungen, BeschriftungenWerdenZuSchluesselnDerEinstellungen) {
  // The mappings share one signature, so a plain function pointer lets a single table cover them
  // together.
  struct Fall {
    std::string (*abbildung)(std::string_view);
    std::string_view beschriftung, schluessel;
  };
  const Fall faelle[] = {
      {app::ki_vorlage_schluessel, "Rechtschreibung", "rechtschreibung"},
      {app::ki_vorlage_schluessel, "Rechtschreibung und Grammatik", "grammatik"},
      {app::ki_vorlage_schluessel, "Rechtschreibung, Grammatik und Stil", "stil"},
      {app::ki_vorlage_schluessel, "Eigene Aufgabe", "eigen"},
      {app::design_schluessel, "Automatisch (wie der Desktop)", "auto"},
      {app::design_schluessel, "Breeze (KDE Plasma)", "breeze"},
      {app::design_schluessel, "Fluent (Windows 11)", "fluent"},
      {app::design_schluessel, "Zandorel", "zandorel"},
      {app::design_schluessel, "Unbekannt", "auto"},
      {app::schriftart_schluessel, "Monospace", "mono"},
      {app::schriftart_schluessel, "Sans (System)", "sans"},
      {app::schriftart_schluessel, "Serif (Libertinus, wie im Buchsatz)", "serif"},
      {app::absatzformat_schluessel, "Rubrik (H3 mit Balken, z. B. „Bughunter“)", "rubrik"},
      {app::absatzformat_schluessel, "Codeblock (``` …)", "codeblock"},
      {app::absatzformat_schluessel, "Alle Kästen: Form", "kaesten"},
      {app::absatzformat_schluessel, "Irgendwas", "text"},
      {app::bildbereich_schluessel, "Nur auf der Vorderseite", "vorderseite"},
      {app::bildbereich_schluessel, "Über den ganzen Umschlag (Rückseite, Rücken, Vorderseite)", "umschlag"},
      {app::formatfeld_wert, "Standard", ""},
      {app::formatfeld_wert, "Kursiv", "Kursiv"},
  };
  for (const auto& f : faelle) EXPECT_EQ(f.abbildung(f.beschriftung), f.schluessel) << f.beschriftung;
  // Pins the number of formats and both ends of the list; adding a format means changing the count
  // here.
  ASSERT_EQ(app::absatzformate().size(), 19u);
  EXPECT_EQ(app::absatzformate().front(), "Fließtext");
  EXPECT_EQ(app::absatzformate().back(), "Alle Kästen: Form");
  for (const auto& b : app::absatzformate()) EXPECT_NE(app::absatzformat_schluessel(b), "") << b;

  // The message must already hold the key "breeze", as the label is translated before sending.
  const auto design = app::design_nachricht("Breeze (KDE Plasma)");
  ASSERT_TRUE(design.als<n::DesignSetzen>());
  EXPECT_EQ(design.als<n::DesignSetzen>()->design, "breeze");
  const auto format = app::absatzformat_nachricht("Tabelle");
  ASSERT_TRUE(format.als<n::StilElementWaehlen>());
  EXPECT_EQ(format.als<n::StilElementWaehlen>()->element, "tabelle");
}

// The 3 passed in comes back as the field number in the message, which tells the receiver which
// field the typed text belongs to.
TEST(Formzuordnungen, EingabezeileSendetFeldUndText) {
  const auto zeile = app::fokus_eingabe_zeile("Untertitel", "Optional", "Alt", 3);
  EXPECT_TRUE(oberflaeche::finde_text(zeile, "Untertitel"));
  const auto feld = oberflaeche::finde_art(zeile, oberflaeche::Art::Textfeld);
  ASSERT_TRUE(feld);
  const auto& daten = std::get<oberflaeche::TextfeldDaten>(feld->knoten().daten);
  EXPECT_EQ(daten.wert, "Alt");
  EXPECT_EQ(daten.platzhalter, "Optional");
  EXPECT_EQ(daten.groesse, 13);
  const auto gesendet = oberflaeche::eingeben(*feld, "Neu");
  // The first half guards the second: without a message there is nothing to ask for its type.
  ASSERT_TRUE(gesendet && gesendet->als<n::BuchdatenFeldSetzen>());
  EXPECT_EQ(gesendet->als<n::BuchdatenFeldSetzen>()->text, "Neu");
  EXPECT_EQ(gesendet->als<n::BuchdatenFeldSetzen>()->feld, 3);
  // Unlike the slider and choice rows above, which answer keys through their own row, this row
  // must carry no focus data.
  EXPECT_FALSE(app::fokus_daten(zeile.k)) << "text inputs take the focus by themselves";
}

}  // namespace zuordnungsprobe
