/*
 * Tests how the folders for settings and for data are derived from environment variables. Each
 * table row sets the variables, asks for the folder and compares it with the expected path, or
 * with no result when no variable is usable.
 */
#include "kern/io/benutzerordner.hpp"

#include <gtest/gtest.h>

#include "gemeinsam/umgebung.hpp"

using namespace kern;
using std::nullopt;
using std::optional;
using std::string;

namespace {

// nullopt in the first three members means that the variable is not set, while an empty string
// sets it to nothing; in the last it means that no folder is expected.
struct OrdnerFall {
  optional<string> xdg, appdata, home;
  optional<string> erwartet;
};

}  // namespace

TEST(Benutzerordner, KonfigOrdnerNachDerReihenfolgeDerVariablen) {
  // XDG_CONFIG_HOME wins over APPDATA, which wins over HOME. Only the HOME case adds ".config"
  // before the program's folder.
  const OrdnerFall faelle[] = {
      {"/x/konf", "/win", "/home/a", "/x/konf/zandorel"},
      {nullopt, "/win", "/home/a", "/win/zandorel"},
      {nullopt, nullopt, "/home/a", "/home/a/.config/zandorel"},
      {"", nullopt, "/home/a", "/home/a/.config/zandorel"},      // empty counts as unset
      {"relativ", nullopt, "/home/a", "/home/a/.config/zandorel"}, // relative is ignored
      {"", "", "", nullopt},
      {nullopt, nullopt, nullopt, nullopt},
  };
  for (const auto& fall : faelle) {
    testhilfe::Umgebung umgebung;
    umgebung.setzen("XDG_CONFIG_HOME", fall.xdg);
    umgebung.setzen("APPDATA", fall.appdata);
    umgebung.setzen("HOME", fall.home);
    auto ordner = konfig_ordner();
    // Must be an ASSERT, since the comparison below reads both values.
    ASSERT_EQ(ordner.has_value(), fall.erwartet.has_value()) << fall.xdg.value_or("-");
    if (ordner) {
      EXPECT_EQ(ordner->string(), *fall.erwartet);
    }
  }
}

TEST(Benutzerordner, DatenOrdnerNachDerReihenfolgeDerVariablen) {
  // The appdata column stays nullopt here, because this test does not set APPDATA.
  const OrdnerFall faelle[] = {
      {"/daten", nullopt, "/home/a", "/daten/zandorel"},
      {nullopt, nullopt, "/home/a", "/home/a/.local/share/zandorel"},
      {"", nullopt, "/home/a", "/home/a/.local/share/zandorel"},
      {"\xff/kaputt", nullopt, "/home/a", "/home/a/.local/share/zandorel"},  // not UTF-8
      {nullopt, nullopt, nullopt, nullopt},
  };
  for (const auto& fall : faelle) {
    testhilfe::Umgebung umgebung;
    umgebung.setzen("XDG_DATA_HOME", fall.xdg);
    umgebung.setzen("HOME", fall.home);
    auto ordner = daten_ordner();
    ASSERT_EQ(ordner.has_value(), fall.erwartet.has_value());
    if (ordner) {
      EXPECT_EQ(ordner->string(), *fall.erwartet);
    }
  }
}
