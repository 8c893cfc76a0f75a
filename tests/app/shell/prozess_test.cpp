// Ending a child process that ignores TERM.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/shell/prozess.hpp"

namespace {

// Starts a shell that ignores TERM and measures how long prozess_beenden takes to end it.
TEST(Prozess, StursterProzessEndetNachDreiSekunden) {
  auto kind = kern::prozess_starten({"sh", {"-c", "trap '' TERM; sleep 30"}, {}});
  ASSERT_TRUE(kind);
  // Gives the shell time to set its trap; a TERM arriving earlier would end it at once.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto beginn = std::chrono::steady_clock::now();
  EXPECT_TRUE(app::prozess_beenden(*kind).has_value());
  const auto dauer = std::chrono::steady_clock::now() - beginn;
  EXPECT_GE(dauer, std::chrono::milliseconds(2900));
  EXPECT_LT(dauer, std::chrono::seconds(6));
}

}  // namespace
