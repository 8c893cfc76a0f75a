// Structural edits of the parts, saved with Strg+S on a real volume folder and loaded again from
// disk: the book that loads is the book the window showed, and the status says what was saved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/band/nachrichten.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/struktur/nachrichten.hpp"
#include "app/shell/zeitleiste/nachrichten.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/speicher/laden.hpp"

namespace {

namespace fs = std::filesystem;
namespace n = app::nachrichten;
using testhilfe::datei_lesen;
using testhilfe::datei_schreiben;
using ::testing::StartsWith;

class Teilordnung : public ::testing::Test {
 protected:
  testhilfe::TempOrdner tmp;
  fs::path band = tmp / "band";
  app::Anwendung a;

  void oeffnen(const std::vector<std::string>& dateien) {
    for (const std::string& datei : dateien) datei_schreiben(band / datei, "# " + datei + "\n\n## Kapitel\n\nText.\n");
    auto buch = kern::buch_laden(band);
    ASSERT_TRUE(buch) << buch.error();
    app::band_einsetzen(a, std::move(*buch), {"band", band});
  }
  void senden(app::Nachricht m) { app::aktualisieren(a, std::move(m)); }
  static std::vector<std::string> dateien(const kern::Buch& buch) {
    std::vector<std::string> namen;
    for (const kern::Teil& teil : buch.teile) namen.push_back(teil.datei);
    return namen;
  }
  std::vector<std::string> im_fenster() const { return dateien(a.band.offenes_buch); }
  std::vector<std::string> von_der_platte() const {
    auto buch = kern::buch_laden(band);
    EXPECT_TRUE(buch) << buch.error();
    return buch ? dateien(*buch) : std::vector<std::string>{};
  }
};

TEST_F(Teilordnung, VerschobenerTeilWirdGespeichertUndGemeldet) {
  oeffnen({"a.md", "b.md"});
  senden(n::TeilWaehlen{a.band.offenes_buch.teile[1].id});
  senden(n::TeilVerschieben{-1});
  senden(n::Speichern{});
  EXPECT_THAT(a.status, StartsWith("Gespeichert um "));
  EXPECT_EQ(von_der_platte(), (std::vector<std::string>{"b.md", "a.md"}));
}

TEST_F(Teilordnung, NeuerTeilVerdecktDieTeileMitEigenenNamenNicht) {
  oeffnen({"einleitung.md", "hauptteil.md"});
  senden(n::NeuerTeilDialog{});
  senden(n::NamensdialogEingabe{"Anhang"});
  senden(n::NamensdialogBestaetigen{});
  senden(n::NamensdialogEingabe{"Erstes"});
  senden(n::NamensdialogBestaetigen{});
  ASSERT_EQ(im_fenster().size(), 3u);
  senden(n::Speichern{});
  EXPECT_THAT(a.status, StartsWith("Gespeichert um "));
  EXPECT_EQ(von_der_platte(), im_fenster());
}

// Removed, saved, taken back from the recycle bin, saved: the order file names every part the
// window lists, each once.
TEST_F(Teilordnung, EntfernenUndZurueckholenDoppeltKeinenTeil) {
  datei_schreiben(band / "reihenfolge.txt", "teil-1.md\nteil-2.md\nteil-3.md\n");
  oeffnen({"teil-1.md", "teil-2.md", "teil-3.md"});
  senden(n::TeilWaehlen{a.band.offenes_buch.teile[1].id});
  senden(n::TeilEntfernen{});
  senden(n::Speichern{});
  EXPECT_EQ(datei_lesen(band / "reihenfolge.txt"), "teil-1.md\nteil-3.md\n");

  senden(n::PapierkorbOeffnen{});
  senden(n::PapierkorbEintragWaehlen{0});
  senden(n::PapierkorbZurueckholen{});
  EXPECT_THAT(a.status, ::testing::HasSubstr("zurückgeholt"));
  senden(n::Speichern{});
  const std::vector<std::string> erwartet{"teil-1.md", "teil-3.md", "teil-2.md"};
  EXPECT_EQ(im_fenster(), erwartet);
  EXPECT_EQ(datei_lesen(band / "reihenfolge.txt"), "teil-1.md\nteil-3.md\nteil-2.md\n");
  EXPECT_EQ(von_der_platte(), erwartet);
}

}  // namespace

// Each file of a save is written on its own: an order file that cannot name a part keeps neither
// the chapter data of that save nor of a later one from the disk, and the status names the failure.
TEST_F(Teilordnung, AbgelehnteReihenfolgeHaeltDieKapiteldatenNichtAuf) {
  oeffnen({"#2-hauptteil.md", "a.md"});
  ASSERT_EQ(im_fenster(), (std::vector<std::string>{"#2-hauptteil.md", "a.md"}));
  senden(n::TeilWaehlen{a.band.offenes_buch.teile[1].id});
  senden(n::TeilVerschieben{-1});
  senden(n::KapitelStatusSetzen{kern::KapitelStatus::Fertig});
  senden(n::Speichern{});
  EXPECT_THAT(a.status, StartsWith("Speichern fehlgeschlagen: reihenfolge.txt: "));
  EXPECT_THAT(datei_lesen(band / ".zandorel/kapitel.json"), ::testing::HasSubstr("\"status\": \"Fertig\""));

  senden(n::WortzielSetzen{1234});
  senden(n::Speichern{});
  EXPECT_THAT(a.status, StartsWith("Speichern fehlgeschlagen: reihenfolge.txt: "));
  EXPECT_THAT(datei_lesen(band / ".zandorel/kapitel.json"), ::testing::HasSubstr("\"wortziel\": 1234"));
}
