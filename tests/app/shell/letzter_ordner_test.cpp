// The remembered folder is read back from where it was written, whichever of the configuration
// variables are set.
#include "app/shell/letzter_ordner.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"

namespace {

// Checks the round trip of the remembered folder by writing and reading it under several sets of
// environment variables, each in its own temporary folder.
struct Variablen {
  bool xdg, appdata;
};

TEST(LetzterOrdner, GemerkterOrdnerKommtBeimNaechstenStartZurueck) {
  for (const Variablen fall : {Variablen{false, true}, Variablen{true, true}, Variablen{false, false}}) {
    // A new folder for each case keeps a file written by the previous one from being read back. It
    // is declared before umgebung and so is destroyed after it.
    testhilfe::TempOrdner tmp;
    const auto band = tmp / "band";
    std::filesystem::create_directories(band);
    testhilfe::Umgebung umgebung;
    umgebung.setzen("XDG_CONFIG_HOME", fall.xdg ? std::optional<std::string>((tmp / "xdg").string()) : std::nullopt);
    umgebung.setzen("APPDATA", fall.appdata ? std::optional<std::string>((tmp / "appdata").string()) : std::nullopt);
    // Set in all three cases, so a base folder remains when the other two variables are absent.
    umgebung.setzen("HOME", (tmp / "heim").string());

    app::letzten_ordner_merken(band);

    const auto datei = app::letzter_ordner_pfad();
    ASSERT_TRUE(datei);
    EXPECT_EQ(testhilfe::datei_lesen(*datei), band.string()) << fall.xdg << fall.appdata;
    EXPECT_EQ(app::letzten_ordner_lesen(), band) << fall.xdg << fall.appdata;
  }
}

}  // namespace
