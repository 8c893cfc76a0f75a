#include "app/einstellungen/datei.hpp"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/einstellungen/dateitext.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"

using namespace app;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> dateien(const fs::path& ordner) {
  std::vector<std::string> namen;
  for (const auto& eintrag : fs::directory_iterator(ordner)) namen.push_back(eintrag.path().filename().string());
  std::sort(namen.begin(), namen.end());
  return namen;
}

}  // namespace

TEST(EinstellungenDatei, ErsterSchreibvorgangLegtDenKonfigurationsordnerAn) {
  testhilfe::TempOrdner tmp;
  testhilfe::Umgebung umgebung;
  umgebung.setzen("XDG_CONFIG_HOME", (tmp / "konf").string());
  Einstellungen e;
  e.hell = true;
  bool unlesbar = false;
  einstellungen_schreiben(e, unlesbar);
  fs::path datei = tmp / "konf/zandorel/einstellungen.json";
  EXPECT_EQ(testhilfe::datei_lesen(datei), einstellungen_text(e));
  EXPECT_EQ(einstellungen_laden(tmp / "konf/zandorel"), e);
  EXPECT_EQ(dateien(tmp / "konf/zandorel"), std::vector<std::string>{"einstellungen.json"});
}

TEST(EinstellungenDatei, OhneKonfigurationsordnerWirdNichtsGeschrieben) {
  testhilfe::Umgebung umgebung;
  umgebung.setzen("XDG_CONFIG_HOME", std::nullopt);
  umgebung.setzen("APPDATA", std::nullopt);
  umgebung.setzen("HOME", std::nullopt);
  bool unlesbar = true;
  einstellungen_schreiben(einstellungen_standard(), unlesbar);  // must neither write nor fail
  EXPECT_EQ(einstellungen_laden(std::nullopt), einstellungen_standard());
}

TEST(EinstellungenDatei, FehlendeOderUnlesbareDateiErgibtDieStandardwerte) {
  testhilfe::TempOrdner tmp;
  EXPECT_EQ(einstellungen_laden(tmp.pfad()), einstellungen_standard());
  testhilfe::datei_schreiben(tmp / "einstellungen.json", "{\"hell\": tr");
  EXPECT_EQ(einstellungen_laden(tmp.pfad()), einstellungen_standard());
  testhilfe::datei_schreiben(tmp / "einstellungen.json", "{\"stil\": \"\xc3\"}");
  EXPECT_EQ(einstellungen_laden(tmp.pfad()), einstellungen_standard());
}

TEST(EinstellungenDatei, EineUnlesbareDateiWirdVorDemUeberschreibenAufgehoben) {
  testhilfe::TempOrdner tmp;
  testhilfe::Umgebung umgebung;
  umgebung.setzen("XDG_CONFIG_HOME", tmp.pfad().string());
  const fs::path ordner = tmp / "zandorel";
  const fs::path datei = ordner / "einstellungen.json";
  const std::string kaputt = "{\"hell\": true, \"hell\": false}";
  testhilfe::datei_schreiben(datei, kaputt);
  auto gelesen = einstellungen_einlesen(ordner);
  EXPECT_EQ(gelesen.einstellungen, einstellungen_standard());
  ASSERT_TRUE(gelesen.unlesbare_datei);
  Einstellungen e;
  e.stil = "fluent";
  einstellungen_schreiben(e, gelesen.unlesbare_datei);
  EXPECT_FALSE(gelesen.unlesbare_datei);
  auto namen = dateien(ordner);
  ASSERT_EQ(namen.size(), 2u);
  EXPECT_EQ(namen[1], "einstellungen.json");
  EXPECT_TRUE(namen[0].starts_with("einstellungen-unlesbar-")) << namen[0];
  EXPECT_EQ(testhilfe::datei_lesen(ordner / namen[0]), kaputt);
  EXPECT_EQ(einstellungen_einlesen(ordner).einstellungen, e);
  EXPECT_FALSE(einstellungen_einlesen(ordner).unlesbare_datei);

  // Every later change (a keystroke in a settings field) only writes: the file is ours now and
  // is neither read nor copied again.
  e.hell = true;
  einstellungen_schreiben(e, gelesen.unlesbare_datei);
  EXPECT_EQ(dateien(ordner).size(), 2u);
  EXPECT_EQ(einstellungen_laden(ordner), e);
}

// Whether the file is refused is decided when it is read, not by reading it again at each write:
// a write that is not asked to keep the file aside replaces whatever stands there.
TEST(EinstellungenDatei, SchreibenLiestDieDateiNicht) {
  testhilfe::TempOrdner tmp;
  const fs::path datei = tmp / "einstellungen.json";
  testhilfe::datei_schreiben(datei, "kein JSON");
  Einstellungen e;
  e.tagespensum = 700;
  ASSERT_TRUE(einstellungen_speichern(e, datei, false));
  EXPECT_EQ(dateien(tmp.pfad()), std::vector<std::string>{"einstellungen.json"});
  EXPECT_EQ(einstellungen_laden(tmp.pfad()), e);
  EXPECT_FALSE(einstellungen_einlesen(tmp / "fehlt").unlesbare_datei);
}

TEST(EinstellungenDatei, ErsetztDieDateiStattSieZuUeberschreiben) {
  // A write in place would change the old file's bytes (seen through a second link to it);
  // the atomic write puts a new file in its place, and no temporary file stays behind.
  testhilfe::TempOrdner tmp;
  fs::path datei = tmp / "einstellungen.json";
  const std::string alt = einstellungen_text(einstellungen_standard());
  testhilfe::datei_schreiben(datei, alt);
  fs::create_hard_link(datei, tmp / "zweiter-link");
  Einstellungen e;
  e.tagespensum = 500;
  ASSERT_TRUE(einstellungen_speichern(e, datei, false));
  EXPECT_EQ(testhilfe::datei_lesen(tmp / "zweiter-link"), alt);
  EXPECT_EQ(einstellungen_laden(tmp.pfad()).tagespensum, 500u);
  EXPECT_EQ(dateien(tmp.pfad()), (std::vector<std::string>{"einstellungen.json", "zweiter-link"}));
}
