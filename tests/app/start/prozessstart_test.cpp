#include "app/prozessstart.hpp"

#include <gtest/gtest.h>
#include <vips/vips.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "kern/cover/vips_bild.hpp"
#include "plattform/prozess/start.hpp"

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

}  // namespace
