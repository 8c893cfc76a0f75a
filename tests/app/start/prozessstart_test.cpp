#include "app/prozessstart.hpp"

#include <gtest/gtest.h>
#include <vips/vips.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/testbilder.hpp"
#include "kern/cover/vips_bild.hpp"
#include "plattform/prozess/start.hpp"
#include "satz/buchbau/profil.hpp"
#include "satz/buchbau/setzen.hpp"

extern char** environ;

namespace {

// This program starts as the workbench does: nothing before has touched the image library.
// After the start a first image read on a worker thread leaves the environment as it is, and
// children get the environment of the start, the library's own variable included.
TEST(Prozessstart, BildbibliothekUndUmgebungVorDemErstenThread) {
  app::prozess_vorbereiten();
  char** nach_dem_start = environ;
  std::string umgebung_beim_start;
  for (char** e = environ; *e; ++e) umgebung_beim_start += std::string(*e) + "\n";
  std::jthread([] { EXPECT_FALSE(kern::bild_oeffnen("kein Bild")); }).join();
  EXPECT_EQ(environ, nach_dem_start);
  std::string danach;
  for (char** e = environ; *e; ++e) danach += std::string(*e) + "\n";
  EXPECT_EQ(danach, umgebung_beim_start);
  const auto kinder = prozess::umgebung_fuer_kinder();
  EXPECT_TRUE(std::ranges::any_of(kinder, [](const std::string& e) { return e.starts_with("VIPSHOME="); }));
  ::setenv("ZANDOREL_SPAETER", "1", 1);
  EXPECT_EQ(prozess::umgebung_fuer_kinder(), kinder);
}

// After that start, books whose chapter shows an image (fuzz input buch_echt-3) build on worker
// threads, each reading its images while the typesetting service starts and lists, and the
// environment stays as it was: no thread writes it while another reads it.
TEST(Prozessstart, BuecherBauenOhneDieUmgebungZuAendern) {
  app::prozess_vorbereiten();
  testhilfe::TempOrdner ordner;
  const std::filesystem::path reihe = ordner / "reihe";
  std::filesystem::copy(std::filesystem::path(ZANDOREL_TESTDATEN) / "verweisreihe", reihe,
                        std::filesystem::copy_options::recursive);
  testhilfe::datei_schreiben(reihe / "band-1" / "teil-1.md",
                             testhilfe::datei_lesen(ZANDOREL_TESTDATEN "/fuzz/buch_echt-3.bin"));
  testhilfe::datei_schreiben(reihe / "band-1" / "images" / "a.png", testhilfe::png_bild(40, 30));
  auto profil = satz::profil_laden(reihe);
  ASSERT_TRUE(profil) << profil.error();
  char** vorher = environ;
  const auto kinder = prozess::umgebung_fuer_kinder();
  for (int bau = 0; bau < 2; ++bau) {
    std::jthread([&] {
      satz::Satzstil stil;
      satz::Satzauftrag auftrag{std::nullopt, std::nullopt, reihe, reihe / "band-1", *profil, profil->baende[0], stil};
      auto e = satz::buch_setzen(auftrag, [](std::string_view) {});
      EXPECT_TRUE(e) << e.error();
    }).join();
    EXPECT_EQ(environ, vorher);
  }
  EXPECT_EQ(prozess::umgebung_fuer_kinder(), kinder);
}

}  // namespace
