#include "plattform/prozess/start.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "plattform/prozess/lauf.hpp"

namespace {

using namespace std::chrono_literals;

bool enthaelt(const std::vector<std::string>& liste, std::string_view teil) {
  return std::ranges::any_of(liste, [teil](const std::string& e) { return e.find(teil) != std::string::npos; });
}

// Once the environment is taken at the start, children get that copy while another thread keeps
// rewriting the process's own environment (as the image library does when it starts): the
// children see what stood there at the start, and nothing that came later.
TEST(Startumgebung, KinderBekommenDieKopieVomStart) {
  ::setenv("ZANDOREL_VOR_DEM_START", "1", 1);
  prozess::umgebung_festhalten();
  ::setenv("ZANDOREL_NACH_DEM_START", "1", 1);
  std::atomic<bool> fertig = false;
  std::jthread schreiber([&fertig] {
    for (int i = 0; !fertig; ++i) {
      const std::string name = "ZANDOREL_NACH_DEM_START_" + std::to_string(i % 64);
      if (i % 128 < 64) ::setenv(name.c_str(), std::string(i % 200, 'x').c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  });
  for (int runde = 0; runde < 200; ++runde) {
    const auto liste = prozess::umgebung_mit({{"ZANDOREL_ZUSATZ", "2"}});
    ASSERT_TRUE(enthaelt(liste, "ZANDOREL_VOR_DEM_START=1"));
    ASSERT_TRUE(enthaelt(liste, "ZANDOREL_ZUSATZ=2"));
    ASSERT_FALSE(enthaelt(liste, "ZANDOREL_NACH_DEM_START"));
  }
  for (int runde = 0; runde < 20; ++runde) {
    const auto lauf = prozess::ausfuehren({.programm = "/usr/bin/env"}, std::nullopt, 20s);
    ASSERT_TRUE(lauf);
    EXPECT_NE(lauf->ausgabe.find("ZANDOREL_VOR_DEM_START=1\n"), std::string::npos);
    EXPECT_EQ(lauf->ausgabe.find("ZANDOREL_NACH_DEM_START"), std::string::npos);
  }
  fertig = true;
}

}  // namespace
