// Settings changed at run time reach einstellungen.json within the same update step; the drag of
// the inspector's border writes once, when it ends; a message that sets nothing writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/einstellungen/datei.hpp"
#include "app/main/design.hpp"
#include "app/shell/aktualisieren.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"

namespace {

namespace fs = std::filesystem;
namespace n = app::nachrichten;

class EinstellungenSichern : public ::testing::Test {
 protected:
  testhilfe::TempOrdner tmp;
  testhilfe::Umgebung umgebung;
  fs::path datei = tmp / "konfig/zandorel/einstellungen.json";
  void SetUp() override { umgebung.setzen("XDG_CONFIG_HOME", (tmp / "konfig").string()); }
  void TearDown() override { app::darstellung() = {}; }
  app::Einstellungen gelesen() const { return app::einstellungen_laden(datei.parent_path()); }
};

TEST_F(EinstellungenSichern, JedeAenderungStehtSofortInDerDatei) {
  struct Fall {
    app::Nachricht nachricht;
    std::function<bool(const app::Einstellungen&)> steht;
  };
  const std::vector<Fall> faelle = {
      {n::SchreibmaschineSetzen{true}, [](const auto& e) { return e.schreibmaschine; }},
      {n::HellSetzen{true}, [](const auto& e) { return e.hell; }},
      {n::DesignSetzen{"fluent"}, [](const auto& e) { return e.stil == "fluent"; }},
  };
  for (const Fall& f : faelle) {
    app::Anwendung a;
    fs::remove(datei);
    app::aktualisieren(a, f.nachricht);
    ASSERT_TRUE(fs::exists(datei)) << f.nachricht.stelle();
    EXPECT_TRUE(f.steht(gelesen())) << f.nachricht.stelle();
    EXPECT_EQ(gelesen(), a.konfig);
  }
  EXPECT_EQ(app::darstellung().familie, static_cast<std::uint8_t>(app::Designfamilie::Fluent));
}

TEST_F(EinstellungenSichern, OhneAenderungBleibtDieDateiUnberuehrt) {
  app::Anwendung a;
  app::aktualisieren(a, n::FensterGeaendert{800, 600});
  app::aktualisieren(a, n::SchreibmaschineSetzen{false});
  EXPECT_FALSE(fs::exists(datei));
}

TEST_F(EinstellungenSichern, InspektorZiehenSchreibtErstAmEnde) {
  app::Anwendung a;
  app::aktualisieren(a, n::InspektorZiehenEnde{true});
  app::aktualisieren(a, n::InspektorZiehen{900});
  app::aktualisieren(a, n::InspektorZiehen{800});
  EXPECT_FLOAT_EQ(a.konfig.inspektor_breite, 416);
  EXPECT_FLOAT_EQ(app::darstellung().inspektor_breite, 416);
  EXPECT_FALSE(fs::exists(datei));
  app::aktualisieren(a, n::InspektorZiehenEnde{false});
  EXPECT_FLOAT_EQ(gelesen().inspektor_breite, 416);

  // Far beyond either end the width stops at 240 and 720; a new drag starts from where the
  // pointer is then.
  app::aktualisieren(a, n::InspektorZiehenEnde{true});
  app::aktualisieren(a, n::InspektorZiehen{100});
  app::aktualisieren(a, n::InspektorZiehen{-2000});
  EXPECT_FLOAT_EQ(a.konfig.inspektor_breite, 720);
  app::aktualisieren(a, n::InspektorZiehen{3000});
  app::aktualisieren(a, n::InspektorZiehenEnde{false});
  EXPECT_FLOAT_EQ(gelesen().inspektor_breite, 240);
}

}  // namespace
