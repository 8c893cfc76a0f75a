// The search dialog's element tree for the states an author meets: nothing typed, no hits, hits in
// one chapter, more hits than the list shows, the confirmation for one volume and for all volumes,
// and an unusable pattern.
#include "app/main/suchen_dialog.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "app/shell/korrektur/nachrichten.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

namespace o = oberflaeche;
namespace n = app::nachrichten;
using kern::suche::BandTreffer;
using kern::suche::Treffer;

// zeile counts from 0 while the dialog counts from 1, so a hit made with 2 is shown as "Zeile 3".
// The chapter's title is derived from its id, which lets tests predict the row's label.
Treffer treffer(std::string kapitel, std::size_t zeile, std::string vorher = "ein Wort", std::string nachher = "ein Satz") {
  return Treffer{.kapitel_id = kapitel, .kapitel_titel = "Titel " + kapitel, .datei = "teil-1.md",
                 .zeile_vorher = std::move(vorher), .zeile_nachher = std::move(nachher), .gefunden = "", .zeile = zeile};
}

app::Suche mit_text(std::string text) {
  app::Suche z;
  z.suchtext = std::move(text);
  return z;
}

// What a press on the element with the text sends; none when it is disabled.
std::optional<app::Nachricht> druck(const o::Element<app::Nachricht>& e, std::string_view t) {
  const auto f = o::finde_text(e, t);
  // A missing element fails the test here. EXPECT_FALSE on the result therefore proves a button
  // that is present but disabled, not one that is absent.
  EXPECT_TRUE(f) << t;
  return f ? o::druecke(*f) : std::nullopt;
}

TEST(SuchenDialog, StatusUndKnoepfeOhneTreffer) {
  struct Fall {
    app::Suche z;
    std::string status;
  };
  // The dialog only draws the state and runs no search in this test, so the error is set by hand.
  // It has to win over "Keine Treffer", as the hit list is empty as well.
  app::Suche fehler = mit_text("(");
  fehler.fehler = "Ungültiger Ausdruck: missing closing parenthesis";
  for (const Fall& f : {Fall{mit_text(""), "Suchbegriff eingeben"}, Fall{mit_text("Wal"), "Keine Treffer"},
                        Fall{fehler, "Ungültiger Ausdruck: missing closing parenthesis"}}) {
    const auto e = app::suchen_dialog(f.z);
    EXPECT_TRUE(o::finde_text(e, f.status)) << f.status;
    EXPECT_FALSE(druck(e, "Ersetzen")) << f.status;
    EXPECT_FALSE(druck(e, "Alle ersetzen …")) << f.status;
    // Every hit row carries its line number, so finding no "Zeile " means that no row was drawn.
    EXPECT_FALSE(o::finde_text_teil(e, "Zeile ")) << f.status;
  }
  const auto e = app::suchen_dialog(mit_text(""));
  EXPECT_TRUE(o::finde_id(e, "suchfeld"));
  EXPECT_TRUE(o::finde_text(e, "Eingabetaste springt zum Treffer · F3 weiter · Umschalt+F3 zurück · Esc schließt"));
}

TEST(SuchenDialog, TrefferInEinemKapitelMitVorschau) {
  app::Suche z = mit_text("Wort");
  z.ersatz = "Satz";
  // Both hits lie in k1 and count as one chapter. The second has the same line before and after,
  // which is the case that must show no arrow.
  z.treffer = {treffer("k1", 2), treffer("k1", 4, "gleich", "gleich")};
  z.aktueller = 1;
  const auto e = app::suchen_dialog(z);
  EXPECT_TRUE(o::finde_text(e, "2 Treffer in 1 Kapitel"));
  EXPECT_TRUE(o::finde_text(e, "Zeile 3"));
  EXPECT_TRUE(o::finde_text(e, "→ ein Satz"));
  EXPECT_FALSE(o::finde_text(e, "→ gleich")) << "eine unveränderte Zeile zeigt keinen Pfeil";
  const auto gewaehlt = druck(e, "Zeile 5");
  ASSERT_TRUE(gewaehlt && gewaehlt->als<n::SuchtrefferWaehlen>());
  // The message carries the position in the list, not the line number: "Zeile 5" is the second
  // hit, index 1.
  EXPECT_EQ(gewaehlt->als<n::SuchtrefferWaehlen>()->index, 1u);
  EXPECT_TRUE(druck(e, "Ersetzen"));
  EXPECT_TRUE(druck(e, "Alle ersetzen …"));

  // With umfang 0 the line number alone labelled the row; with 1 the chapter's title and file
  // stand before it.
  z.umfang = 1;
  EXPECT_TRUE(o::finde_text(app::suchen_dialog(z), "Titel k1 · teil-1.md · Zeile 3"));
}

TEST(SuchenDialog, HoechstensHundertfuenfzigZeilen) {
  app::Suche z = mit_text("Wort");
  // i % 3 spreads the 100 hits over k0, k1 and k2. The 51 hits of the other volume reuse the id k1
  // and must still count as a chapter of their own, which makes 3 + 1 = 4.
  for (std::size_t i = 0; i < 100; ++i) z.treffer.push_back(treffer(fmt::format("k{}", i % 3), i));
  for (std::size_t i = 0; i < 51; ++i) z.weitere.push_back(BandTreffer{"Band 2", "/b2", treffer("k1", i)});
  z.umfang = 2;
  const auto e = app::suchen_dialog(z);
  EXPECT_TRUE(o::finde_text(e, "151 Treffer in 4 Kapiteln (die ersten 150 angezeigt)"));
  EXPECT_TRUE(o::finde_text(e, "Band 2 · Titel k1 · teil-1.md · Zeile 50"));
  EXPECT_FALSE(o::finde_text(e, "Band 2 · Titel k1 · teil-1.md · Zeile 51"));
  EXPECT_EQ(app::trefferkapitel_zaehlen(z), 4u);
}

TEST(SuchenDialog, BestaetigungNachUmfang) {
  const std::string band = "im geöffneten Band. Gespeichert wird mit „Speichern“ oder beim automatischen Sichern.";
  const std::string alle =
      "in allen Bänden. Die anderen Bände werden sofort gespeichert, der geöffnete Band mit „Speichern“ oder beim automatischen Sichern.";
  struct Fall {
    std::uint8_t umfang;
    bool weitere;
    std::string satz;
  };
  // The middle case searches all volumes but has hits in the open one only. The sentence about
  // saving other volumes depends on those hits, not on umfang.
  for (const Fall& f : {Fall{0, false, band}, Fall{2, false, band}, Fall{2, true, alle}}) {
    app::Suche z = mit_text("Wort");
    z.umfang = f.umfang;
    z.bestaetigen = true;
    z.treffer = {treffer("k1", 0)};
    if (f.weitere) z.weitere = {BandTreffer{"Band 2", "/b2", treffer("k1", 0)}};
    // This variable does not hide the namespace alias n below, because name lookup before :: skips
    // variables.
    const std::size_t n = f.weitere ? 2 : 1;
    const auto e = app::suchen_dialog(z);
    // One hit in one chapter reads in the singular.
    const std::string wie_viele = n == 1 ? "1 Treffer in 1 Kapitel wird" : "2 Treffer in 2 Kapiteln werden";
    EXPECT_TRUE(o::finde_text(
        e, fmt::format("{} ersetzt, {} Die alte Fassung bleibt als nummerierte Sicherung erhalten.", wie_viele, f.satz)))
        << f.satz;
    // While the question is open, its two answers take the place of the button that asked it.
    EXPECT_FALSE(o::finde_text(e, "Alle ersetzen …"));
    const auto ja = druck(e, n == 1 ? "1 Ersetzung jetzt ausführen" : "2 Ersetzungen jetzt ausführen");
    EXPECT_TRUE(ja && ja->als<n::AlleErsetzen>());
    const auto nein = druck(e, "Abbrechen");
    EXPECT_TRUE(nein && nein->als<n::AlleErsetzenAbbrechen>());
  }
}

// A hit in another volume is replaced only with all others: its row may be current, but the
// single replacement is off.
TEST(SuchenDialog, EinzelnErsetzenNurImOffenenBand) {
  app::Suche z = mit_text("Wort");
  z.umfang = 2;
  z.treffer = {treffer("k1", 0)};
  z.weitere = {BandTreffer{"Band 2", "/b2", treffer("k1", 0)}};
  // The index runs through treffer first and then through weitere. With one hit in the open
  // volume, 1 is the first hit of Band 2.
  z.aktueller = 1;
  const auto e = app::suchen_dialog(z);
  EXPECT_FALSE(druck(e, "Ersetzen"));
  // Replacing everything stays possible, since it covers the other volumes too.
  EXPECT_TRUE(druck(e, "Alle ersetzen …"));
}

}  // namespace
