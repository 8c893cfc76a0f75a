// The cover designer's arms on real volume folders: cover.json, bilder/, the colour suggestion
// with its undo, the ISBN in band.yaml and the numbered previews.
// Before any Qt header: glib's headers name a member "signals", which Qt defines as a macro.
#include "gemeinsam/testbilder.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/cover/cover_arme.hpp"
#include "app/ui/cover/cover.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "plattform/oberflaeche/suche.hpp"
#include "kern/cover/daten.hpp"
#include "kern/speicher/laden.hpp"

namespace {

namespace fs = std::filesystem;
namespace n = app::nachrichten;

app::Anwendung mit_band(const fs::path& ordner) {
  testhilfe::datei_schreiben(ordner / "teil-1.md", "# Teil\n\n## Kapitel [k]: Kapitel\n\nEin kurzer Text.\n");
  app::Anwendung a;
  auto buch = kern::buch_laden(ordner);
  EXPECT_TRUE(buch.has_value());
  app::band_einsetzen(a, std::move(*buch), {ordner.filename().string(), ordner});
  return a;
}

// Runs the one-shot job of the task on this thread and hands its message to the update step.
void job_ausfuehren(app::Anwendung& a, app::Aufgabe t) {
  auto* einmal = std::get_if<oberflaeche::AufgabeKern::Einmal>(&t.k.art);
  ASSERT_NE(einmal, nullptr);
  app::aktualisieren(a, std::any_cast<app::Nachricht>(einmal->arbeit({})));
}

// A PNG of one pixel.
const std::string png(
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0\x90wS\xde\0\0\0\x0cIDATx\x9c" "c\xf8\xcf\xc0\0\0\x03\x01"
    "\x01\0\xc9\xfe\x92\xef\0\0\0\0IEND\xae\x42\x60\x82",
    69);

TEST(CoverArme, SeitenzahlLesen) {
  for (auto [text, zahl] : {std::pair{"12a", 0u}, {" +240 ", 240u}, {"", 0u}, {"-3", 0u}, {"99999999999", 0u}, {"7", 7u}})
    EXPECT_EQ(app::seitenzahl_lesen(text), zahl) << text;
}

TEST(CoverArme, FeldReglerUndCoverJson) {
  testhilfe::TempOrdner tmp;
  auto a = mit_band(tmp / "band");
  app::aktualisieren(a, n::CoverFeldSetzen{"Neuer Titel", 0});
  app::aktualisieren(a, n::CoverFeldSetzen{"red", 4});
  app::aktualisieren(a, n::CoverReglerSetzen{95, 0});
  app::aktualisieren(a, n::CoverReglerSetzen{100, 1});
  app::aktualisieren(a, n::CoverFeldSetzen{"12a", 15});
  auto gespeichert = kern::cover_daten_laden(tmp / "band");
  ASSERT_TRUE(gespeichert);
  EXPECT_EQ(gespeichert->titel, "Neuer Titel");
  EXPECT_EQ(gespeichert->hintergrund, "red");
  EXPECT_FLOAT_EQ(gespeichert->bild_abdunkeln, 0.9f);
  EXPECT_FLOAT_EQ(gespeichert->ruecken_kasten_deckkraft, 1.0f);
  EXPECT_EQ(gespeichert->seiten, 0u);
  EXPECT_EQ(a.cover.cover_vorschau_generation, 5u);
}

TEST(CoverArme, AlteVorschauWirdVerworfen) {
  testhilfe::TempOrdner tmp;
  auto a = mit_band(tmp / "band");
  app::aktualisieren(a, n::GesamtumschlagZeigen{false});
  app::aktualisieren(a, n::GesamtumschlagZeigen{false});
  auto bild = std::make_shared<const std::vector<std::uint8_t>>(4, 255);
  app::aktualisieren(a, n::CoverVorschau{app::Coverbild{1, 1, bild, std::nullopt}, 1});
  EXPECT_FALSE(a.cover.cover_vorschau);
  app::aktualisieren(a, n::CoverVorschau{app::Coverbild{1, 1, bild, std::nullopt}, 2});
  ASSERT_TRUE(a.cover.cover_vorschau);
  EXPECT_EQ(a.cover.cover_vorschau->pixel, bild);
  ASSERT_TRUE(a.cover.cover_graubild);
  app::aktualisieren(a, n::CoverVorschau{std::unexpected(std::string("kaputt")), 2});
  EXPECT_EQ(a.cover.cover_meldung, "Vorschau nicht möglich: kaputt");
  EXPECT_TRUE(a.cover.cover_vorschau);
}

TEST(CoverArme, BildVonAussenKommtNachBilder) {
  testhilfe::TempOrdner tmp;
  auto a = mit_band(tmp / "band");
  testhilfe::datei_schreiben(tmp / "aussen/foto.png", png);
  testhilfe::datei_schreiben(tmp / "band/bilder/foto.png", "belegt");
  app::aktualisieren(a, n::CoverBildGewaehlt{tmp / "aussen/foto.png"});
  EXPECT_EQ(a.cover.cover_daten.bild, "bilder/foto-2.png");
  EXPECT_EQ(testhilfe::datei_lesen(tmp / "band/bilder/foto-2.png"), png);
  ASSERT_TRUE(a.cover.bild_groesse);
  EXPECT_EQ(a.cover.bild_groesse->first, 1u);
  // An image inside the volume is stored relative to it, without a copy.
  app::aktualisieren(a, n::CoverBildGewaehlt{tmp / "band/bilder/foto-2.png"});
  EXPECT_EQ(a.cover.cover_daten.bild, "bilder/foto-2.png");
  EXPECT_FALSE(fs::exists(tmp / "band/bilder/foto-2-2.png"));
  app::aktualisieren(a, n::CoverBildGewaehlt{std::nullopt});
  EXPECT_EQ(a.cover.cover_daten.bild, "");
  EXPECT_FALSE(a.cover.bild_groesse);
}

TEST(CoverArme, FarbvorschlagUndRueckgaengig) {
  testhilfe::TempOrdner tmp;
  auto a = mit_band(tmp / "band");
  app::aktualisieren(a, n::CoverFarbenZuruecksetzen{});
  EXPECT_EQ(a.cover.cover_meldung, "");
  app::aktualisieren(a, n::CoverFarbvorschlag{});
  EXPECT_EQ(a.cover.cover_meldung,
            "Kein Bild für den Farbvorschlag: Lege ein cover.png in den Bandordner oder wähle ein Hintergrundbild.");
  testhilfe::datei_schreiben(tmp / "band/cover.png", png);
  const auto vorher = a.cover.cover_daten;
  job_ausfuehren(a, app::aktualisieren(a, n::CoverFarbvorschlag{}));
  ASSERT_TRUE(a.cover.cover_vorher);
  EXPECT_TRUE(a.cover.cover_meldung.starts_with("Farben aus dem Bild übernommen: Hintergrund ")) << a.cover.cover_meldung;
  app::aktualisieren(a, n::CoverFeldSetzen{"Später", 0});
  app::aktualisieren(a, n::CoverFarbenZuruecksetzen{});
  EXPECT_EQ(a.cover.cover_meldung, "Farben zurückgesetzt.");
  EXPECT_EQ(a.cover.cover_daten.hintergrund, vorher.hintergrund);
  EXPECT_EQ(a.cover.cover_daten.titel, "Später");
  EXPECT_FALSE(a.cover.cover_vorher);
}

// A large image is decoded on a worker: the arm returns at once, the page says that it works and
// offers no second start, and the colours come with the job's answer. An answer for a volume
// opened meanwhile is dropped.
TEST(CoverArme, FarbvorschlagDekodiertImHintergrund) {
  testhilfe::TempOrdner tmp;
  auto a = mit_band(tmp / "band");
  testhilfe::datei_schreiben(tmp / "band/cover.png", testhilfe::png_bild(8000, 8000, {0xd0, 0x20, 0x20}));
  const auto vorher = a.cover.cover_daten;
  const auto start = std::chrono::steady_clock::now();
  app::Aufgabe job = app::aktualisieren(a, n::CoverFarbvorschlag{});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  EXPECT_EQ(a.cover.cover_daten, vorher);
  EXPECT_EQ(a.cover.cover_meldung, "Farben werden aus dem Bild ermittelt …");
  const auto seite = app::cover_bereich(a);
  EXPECT_TRUE(oberflaeche::finde_text(seite, "Farben werden ermittelt …"));
  EXPECT_FALSE(oberflaeche::finde_text(seite, "Farben aus dem Bild vorschlagen"));
  job_ausfuehren(a, std::move(job));
  EXPECT_NE(a.cover.cover_daten.hintergrund, vorher.hintergrund);
  EXPECT_TRUE(oberflaeche::finde_text(app::cover_bereich(a), "Farben aus dem Bild vorschlagen"));

  job = app::aktualisieren(a, n::CoverFarbvorschlag{});
  testhilfe::datei_schreiben(tmp / "anderer/teil-1.md", "# Teil\n\n## Kapitel [k]: Kapitel\n\nAnders.\n");
  auto anderer = kern::buch_laden(tmp / "anderer");
  ASSERT_TRUE(anderer);
  app::band_einsetzen(a, std::move(*anderer), {"anderer", tmp / "anderer"});
  const auto geoeffnet = a.cover.cover_daten;
  job_ausfuehren(a, std::move(job));
  EXPECT_EQ(a.cover.cover_daten, geoeffnet);
}

TEST(CoverArme, IsbnUndDemoBuch) {
  testhilfe::TempOrdner tmp;
  auto a = mit_band(tmp / "band");
  app::aktualisieren(a, n::IsbnSpeichern{"978-3-16-148410-0"});
  EXPECT_TRUE(a.status.starts_with("ISBN gespeichert in ")) << a.status;
  EXPECT_NE(testhilfe::datei_lesen(tmp / "band/band.yaml").find("978-3-16-148410-0"), std::string::npos);
  app::aktualisieren(a, n::IsbnSpeichern{"   "});
  EXPECT_FALSE(a.band.offenes_buch.metadaten.isbn_print);
  app::Anwendung demo;
  app::aktualisieren(demo, n::CoverExportieren{});
  EXPECT_EQ(demo.cover.cover_meldung, "Das Demo-Buch hat keinen Ordner, in den exportiert werden könnte.");
  app::aktualisieren(demo, n::PortalregelnSchreiben{});
  EXPECT_EQ(demo.status, "Das Demo-Buch hat keinen Ordner.");
  app::aktualisieren(a, n::PortalregelnSchreiben{});
  EXPECT_EQ(a.status, "Portalregeln in .zandorel/portale.json geschrieben – dort anpassbar");
  EXPECT_TRUE(fs::exists(tmp / "band/.zandorel/portale.json"));
}

// Typing an ISBN key by key saves on every key, but the run of keys keeps one copy of the
// book data: the file before its first key. Another action on the cover page ends the run.
TEST(CoverArme, IsbnTippenMachtEineKopie) {
  testhilfe::TempOrdner tmp;
  const fs::path band = tmp / "band";
  const std::string vorher = "# Reihe\ntitel: T\nuntertitel: U\nband_bezeichnung: B\nautor: A\njahr: '2026'\nisbn_print: null\n";
  testhilfe::datei_schreiben(band / "band.yaml", vorher);
  auto a = mit_band(band);
  const auto kopien = [&] {
    std::vector<std::string> inhalte;
    for (const auto& e : fs::directory_iterator(band / ".zandorel/snapshots/metadaten"))
      inhalte.push_back(testhilfe::datei_lesen(e.path()));
    return inhalte;
  };
  for (const char* isbn : {"9", "97", "978", "978-", "978-3"}) app::aktualisieren(a, n::IsbnSpeichern{isbn});
  EXPECT_TRUE(a.status.starts_with("ISBN gespeichert in ")) << a.status;
  EXPECT_NE(testhilfe::datei_lesen(band / "band.yaml").find("isbn_print: 978-3\n"), std::string::npos);
  EXPECT_EQ(kopien(), std::vector<std::string>{vorher});
  app::aktualisieren(a, n::BarcodeFlaecheSetzen{true});
  app::aktualisieren(a, n::IsbnSpeichern{"978-31"});
  EXPECT_EQ(kopien().size(), 2u);
}

// A value of the book data changed outside while the volume is open stays when an ISBN is typed:
// the key goes into the file as it is on disk then, and the status says the file was changed.
TEST(CoverArme, IsbnTippenBehaeltWasAussenGeaendertWurde) {
  testhilfe::TempOrdner tmp;
  const fs::path band = tmp / "band";
  const std::string yaml = "# Reihe\ntitel: T\nuntertitel: U\nband_bezeichnung: B\nautor: A\njahr: '{}'\nisbn_print: null\n";
  testhilfe::datei_schreiben(band / "band.yaml", fmt::format(fmt::runtime(yaml), "2027"));
  auto a = mit_band(band);
  ASSERT_EQ(a.band.offenes_buch.metadaten.jahr, "2027");
  const std::string aussen = fmt::format(fmt::runtime(yaml), "2028");
  testhilfe::datei_schreiben(band / "band.yaml", aussen);

  app::aktualisieren(a, n::IsbnSpeichern{"9"});
  EXPECT_EQ(a.status, "band.yaml war außerhalb geändert: die fremde Fassung bleibt, nur die ISBN ist neu eingetragen");
  app::aktualisieren(a, n::IsbnSpeichern{"97"});
  EXPECT_TRUE(a.status.starts_with("ISBN gespeichert in ")) << a.status;
  EXPECT_EQ(testhilfe::datei_lesen(band / "band.yaml"),
            "# Reihe\ntitel: T\nuntertitel: U\nband_bezeichnung: B\nautor: A\njahr: '2028'\nisbn_print: '97'\n");
  EXPECT_EQ(a.band.offenes_buch.metadaten.jahr, "2028");
  std::vector<std::string> kopien;
  for (const auto& e : fs::directory_iterator(band / ".zandorel/snapshots/metadaten"))
    kopien.push_back(testhilfe::datei_lesen(e.path()));
  EXPECT_NE(std::ranges::find(kopien, aussen), kopien.end());
}

}  // namespace
