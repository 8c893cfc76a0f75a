// The command line: nothing, or the one folder to open, made absolute against the working folder.
#include "app/aufruf.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(Aufruf, EinOrdnerOderNichts) {
  const fs::path hier = fs::current_path();
  EXPECT_EQ(app::startordner_lesen({}), std::nullopt);
  EXPECT_EQ(app::startordner_lesen({"/b/band-1"}), fs::path("/b/band-1"));
  EXPECT_EQ(app::startordner_lesen({"band-1"}), hier / "band-1");
  // As paths, "band-1/" and "band-1" are unequal, so this holds only if the closing slash is
  // removed.
  EXPECT_EQ(app::startordner_lesen({"band-1/"}), hier / "band-1");
  // The detour is resolved in the result, though the test creates no folder reihe.
  EXPECT_EQ(app::startordner_lesen({"./reihe/../band-1"}), hier / "band-1");
  EXPECT_EQ(app::startordner_lesen({"."}), hier);
}

TEST(Aufruf, OptionenUndMehrereOrdnerWerdenAbgelehnt) {
  // An empty argument is refused, not taken for the working folder. Each case has at least one
  // argument, which front() below needs.
  const std::vector<std::vector<std::string>> faelle = {{"a", "b"}, {"--hilfe"}, {"-x"}, {""}};
  for (const auto& argumente : faelle) {
    const auto r = app::startordner_lesen(argumente);
    ASSERT_FALSE(r) << argumente.front();
    EXPECT_EQ(r.error(), "Aufruf: zandorel [Ordner mit Buchprojekt]");
  }
}

}  // namespace
