#include "plattform/prozess/lauf.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;
using Uhr = std::chrono::steady_clock;

prozess::Start sh(const std::string& skript) { return {.programm = "/bin/sh", .argumente = {"-c", skript}}; }

TEST(Lauf, GrosseEingabeUndAusgabeZugleich) {
  const std::string gross(5'000'000, 'x');
  const auto katze = prozess::ausfuehren({.programm = "/bin/cat"}, gross, 20s);
  ASSERT_TRUE(katze);
  EXPECT_FALSE(katze->zeitueberschreitung);
  EXPECT_EQ(katze->ausgabe.size(), gross.size());
  // A child that reads nothing: the writer meets a closed pipe, the workbench no SIGPIPE.
  const auto taub = prozess::ausfuehren(sh("echo fertig >&2"), gross, 20s);
  ASSERT_TRUE(taub);
  EXPECT_EQ(taub->fehler, "fertig\n");
  EXPECT_EQ(taub->ende.code, 0);
}

TEST(Lauf, OhneZeitlimitBisZumEnde) {
  const auto lauf = prozess::ausfuehren(sh("echo ja"), std::nullopt, std::chrono::nanoseconds::max());
  ASSERT_TRUE(lauf);
  EXPECT_EQ(lauf->ausgabe, "ja\n");
  EXPECT_FALSE(lauf->zeitueberschreitung);
}

// The program ends at once, but what it left behind holds its output (and its input, unread)
// open: the deadline still ends the run, and so does a child that left the program's group.
TEST(Lauf, ZurueckgelasseneKinderHaltenDieFristNicht) {
  for (const char* skript : {"exec 3<&0; echo da; sleep 30 <&3 &", "exec 3<&0; echo da; setsid sleep 5 <&3 &"}) {
    const auto anfang = Uhr::now();
    const auto lauf = prozess::ausfuehren(sh(skript), std::string(5'000'000, 'x'), 500ms);
    ASSERT_TRUE(lauf) << skript;
    EXPECT_LT(Uhr::now() - anfang, 4s) << skript;
    EXPECT_TRUE(lauf->zeitueberschreitung) << skript;
    EXPECT_EQ(lauf->ausgabe, "da\n") << skript;
    EXPECT_EQ(lauf->ende.code, 0) << skript;
  }
}

TEST(Lauf, ZeitlimitToetetDasProgramm) {
  const auto anfang = Uhr::now();
  const auto lauf = prozess::ausfuehren(sh("echo los; exec sleep 30"), std::nullopt, 300ms);
  ASSERT_TRUE(lauf);
  EXPECT_LT(Uhr::now() - anfang, 4s);
  EXPECT_TRUE(lauf->zeitueberschreitung);
  EXPECT_EQ(lauf->ende.signal, SIGKILL);
  EXPECT_EQ(lauf->ausgabe, "los\n");
}

}  // namespace
