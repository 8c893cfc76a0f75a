// Settings changed at run time reach einstellungen.json within the same update step; the drag of
// the inspector's border writes once, when it ends; a message that sets nothing writes nothing.
// In the real window the border dragged with the mouse widens the inspector and the file keeps it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "gemeinsam/fenstertest.hpp"

#include "app/einstellungen/datei.hpp"
#include "app/design/design.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/bau/nachrichten.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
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
      {n::PdfxSetzen{false}, [](const auto& e) { return !e.pdfx; }},
      {n::SchreibmaschineSetzen{true}, [](const auto& e) { return e.schreibmaschine; }},
      {n::HellSetzen{true}, [](const auto& e) { return e.hell; }},
      {n::DesignSetzen{"fluent"}, [](const auto& e) { return e.stil == "fluent"; }},
  };
  for (const Fall& f : faelle) {
    app::Anwendung a;
    fs::remove(datei);
    app::aktualisieren(a, f.nachricht);
    ASSERT_TRUE(fs::exists(datei)) << f.nachricht.art().stelle;
    EXPECT_TRUE(f.steht(gelesen())) << f.nachricht.art().stelle;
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

class EinstellungenImFenster : public testhilfe::Fenstertest {
 protected:
  // The live widget of the inspector's border.
  oberflaeche::Lebend* griff() {
    return lebend_finden([](const oberflaeche::Knoten& k) {
      const auto* maus = std::get_if<oberflaeche::MausbereichDaten>(&k.daten);
      return k.art == oberflaeche::Art::Mausbereich && maus && maus->zeiger == oberflaeche::Zeiger::GroesseWaagrecht;
    });
  }
};

TEST_F(EinstellungenImFenster, GezogenerInspektorRandStehtInDerDatei) {
  auto& f = l->fenster();
  oberflaeche::Lebend* rand = griff();
  ASSERT_NE(rand, nullptr);
  const QPoint von = rand->mapTo(&f, rand->rect().center());
  // Ten steps of 12 pixels to the left; the first move of a drag only marks where it starts.
  x->ziehen(f, von, von - QPoint(120, 0));
  ASSERT_TRUE(testhilfe::warten_bis([&] { return !l->zustand().pruefen.inspektor_ziehen; }));
  EXPECT_FLOAT_EQ(app::einstellungen_laden(tmp / "konfig/zandorel").inspektor_breite, 316 + 108);
  // The border stands where the author let it go, less the first step.
  EXPECT_TRUE(testhilfe::warten_bis([&] {
    oberflaeche::Lebend* neu = griff();
    return neu && std::abs(neu->mapTo(&f, neu->rect().center()).x() - (von.x() - 108)) <= 2;
  }));
}

}  // namespace
