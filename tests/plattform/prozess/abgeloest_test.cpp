#include "plattform/prozess/abgeloest.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "gemeinsam/temp_ordner.hpp"

namespace {

using namespace std::chrono_literals;

// The opener runs on by itself: its parent is not the workbench, so it never waits as a zombie
// for a wait of ours.
TEST(Abgeloest, DasProgrammIstNichtUnserKind) {
  testhilfe::TempOrdner ordner;
  const auto datei = ordner / "eltern";
  ASSERT_TRUE(prozess::abgeloest_starten(
      {.programm = "/bin/sh", .argumente = {"-c", "echo $PPID > " + datei.string() + ".neu; mv " + datei.string() + ".neu " + datei.string()}}));
  for (int i = 0; i < 500 && testhilfe::datei_lesen(datei).empty(); ++i) std::this_thread::sleep_for(10ms);
  std::istringstream ein(testhilfe::datei_lesen(datei));
  pid_t eltern = 0;
  ASSERT_TRUE(ein >> eltern);
  EXPECT_NE(eltern, ::getpid());
}

}  // namespace
