// The style editor's arms: which element a field lands in, the style file, the demo book, and
// the sample page's one compile at a time with results out of order.
#include "app/shell/stil/stil_arme.hpp"

#include <gtest/gtest.h>

#include <any>
#include <fstream>

#include "app/shell/aktualisieren.hpp"
#include "gemeinsam/temp_ordner.hpp"

namespace {

namespace n = app::nachrichten;
namespace fs = std::filesystem;

// Sends style messages through app::aktualisieren and checks both the changed state and the
// returned task, which is inspected but not run. Since no compile takes place, seiten() builds the
// MusterFertig message a finished one would send, with a generation number the test picks.
// startet_muster() takes any task other than Keine as a started compile. The generation number
// ties the tests together: a result counts if its number is still the current one in the state.
bool startet_muster(const app::Aufgabe& aufgabe) {
  return !std::holds_alternative<oberflaeche::AufgabeKern::Keine>(aufgabe.k.art);
}

// The width doubles as a mark, since the checks read breite back to see which result was kept. One
// row at four bytes per pixel makes 36 zero bytes for width 9.
n::MusterFertig seiten(std::uint64_t generation, int breite) {
  auto raster = std::make_shared<const std::vector<oberflaeche::Raster>>(
      std::vector<oberflaeche::Raster>{{breite, 1, std::make_shared<const std::vector<std::uint8_t>>(static_cast<std::size_t>(breite) * 4, 0)}});
  return n::MusterFertig{raster, generation};
}

TEST(StilArme, FeldOhneElementGiltFuerFliesstextUndWirdGespeichert) {
  testhilfe::TempOrdner t;
  app::Anwendung a;
  a.band.band_ordner = t.pfad();
  EXPECT_TRUE(startet_muster(app::aktualisieren(a, n::StilFeldSetzen{"groesse", "11"})));
  EXPECT_EQ(satz::stil_format(a.stil.satzstil, "text").groesse, "11");
  EXPECT_EQ(satz::satzstil_laden(t.pfad()), a.stil.satzstil);

  app::aktualisieren(a, n::StilElementWaehlen{"h2"});
  app::aktualisieren(a, n::StilFeldSetzen{"textfarbe", "kein blau"});
  EXPECT_EQ(satz::stil_format(a.stil.satzstil, "h2").textfarbe, "kein blau");  // stored as typed

  app::aktualisieren(a, n::StilElementWaehlen{"zitat"});
  const auto vorher = a.stil.muster_generation;
  app::aktualisieren(a, n::StilZuruecksetzen{false});  // no format there: still saved and a sample asked for
  EXPECT_EQ(a.stil.muster_generation, vorher + 1);
  // The two formats are text, set while no element was chosen, and h2; resetting zitat removed
  // neither.
  EXPECT_EQ(a.stil.satzstil.formate.size(), 2u);
  app::aktualisieren(a, n::StilZuruecksetzen{true});
  EXPECT_TRUE(a.stil.satzstil.formate.empty());
  EXPECT_EQ(a.stil.stil_element, "zitat");
}

TEST(StilArme, VorlagenNachNamen) {
  app::Anwendung a;
  app::aktualisieren(a, n::VoreinstellungWaehlen{"Klassisch – Buchdruck"});
  EXPECT_FALSE(a.stil.satzstil.formate.empty());
  const auto vorher = a.stil.satzstil;
  // Preset names match by exact case: the lower-case spelling starts no compile and leaves the
  // style alone.
  EXPECT_FALSE(startet_muster(app::aktualisieren(a, n::VoreinstellungWaehlen{"klassisch – buchdruck"})));
  EXPECT_EQ(a.stil.satzstil, vorher);
}

TEST(StilArme, NichtSchreibbarUndDemoBuch) {
  testhilfe::TempOrdner t;
  app::Anwendung a;
  a.band.band_ordner = t / "datei";
  // A regular file sits where the volume folder should be, so the style file cannot be written
  // beneath it. The new size must survive in memory all the same.
  std::ofstream(t / "datei") << "kein Ordner";
  app::aktualisieren(a, n::StilFeldSetzen{"groesse", "12"});
  EXPECT_TRUE(a.bau.satz_meldung.starts_with("Gestaltung nicht gespeichert: ")) << a.bau.satz_meldung;
  EXPECT_EQ(satz::stil_format(a.stil.satzstil, "text").groesse, "12");

  app::Anwendung demo;
  app::aktualisieren(demo, n::StilFeldSetzen{"groesse", "12"});
  EXPECT_TRUE(demo.bau.satz_meldung.empty());
  EXPECT_EQ(satz::stil_format(demo.stil.satzstil, "text").groesse, "12");
}

TEST(Muster, EineSetzungZurZeitUndNurDieNeuesteZaehlt) {
  app::Anwendung a;
  int gestartet = 0;
  // The first message starts a compile and the other nineteen only raise the generation, which
  // ends at 20.
  for (int i = 0; i < 20; ++i) gestartet += startet_muster(app::aktualisieren(a, n::StilFeldSetzen{"groesse", std::to_string(i)}));
  EXPECT_EQ(gestartet, 1);
  EXPECT_EQ(a.stil.muster_generation, 20u);
  // The first compile reports with its old number: dropped, and the waiting request starts.
  EXPECT_TRUE(startet_muster(app::aktualisieren(a, seiten(1, 7))));
  EXPECT_TRUE(a.stil.muster_seiten.empty());
  // Number 20 is the current one, so its page is kept, and with no request waiting nothing new
  // starts.
  EXPECT_FALSE(startet_muster(app::aktualisieren(a, seiten(20, 9))));
  ASSERT_EQ(a.stil.muster_seiten.size(), 1u);
  EXPECT_EQ(a.stil.muster_seiten[0].breite, 9);

  app::aktualisieren(a, n::MusterFarbeSetzen{true});
  EXPECT_TRUE(a.stil.muster_farbig);
  app::aktualisieren(a, n::MusterFertig{std::unexpected(std::string("Typst fehlt")), a.stil.muster_generation});
  EXPECT_TRUE(a.stil.muster_seiten.empty());
  EXPECT_EQ(a.stil.muster_fehler, "Muster nicht setzbar: Typst fehlt");
  app::aktualisieren(a, seiten(a.stil.muster_generation - 1, 3));  // late and superseded
  EXPECT_TRUE(a.stil.muster_seiten.empty());
}

TEST(Muster, UmschaltenSetztNurBeimOeffnen) {
  app::Anwendung a;
  EXPECT_TRUE(startet_muster(app::aktualisieren(a, n::MusterUmschalten{})));
  EXPECT_TRUE(a.stil.muster_offen);
  // Ends the compile begun by opening, so that the next toggle returns Keine because it closes the
  // sample and not because a compile is still running.
  app::aktualisieren(a, seiten(a.stil.muster_generation, 2));
  EXPECT_FALSE(startet_muster(app::aktualisieren(a, n::MusterUmschalten{})));
  EXPECT_FALSE(a.stil.muster_offen);
  EXPECT_FALSE(startet_muster(app::aktualisieren(a, n::StilElementWaehlen{"h1"})));
}

}  // namespace
