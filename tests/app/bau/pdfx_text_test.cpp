#include "app/bau/pdfx_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// ToUnicode maps as Ghostscript writes them: each line mended on its own, codes never touched.
TEST(UnicodeKarte, LigaturesAndHyphenReadAsTheirText) {
  struct Fall {
    const char* alt;
    const char* neu;
  };
  const Fall faelle[] = {
      {"<0002><0002><66006600>\n", "<0002><0002><00660066>\n"},          // "ff", bytes swapped
      {"<000c><000c><660069006c00>\n", "<000c><000c><00660069006c>\n"},  // "ffl" of three units
      {"<0002><0002><00660066>\n", "<0002><0002><00660066>\n"},          // already right
      {"<001b><001b><00ad>\n", "<001b><001b><002d>\n"},                  // the drawn hyphen
      {"<00ad><00ad><0041>\n", "<00ad><00ad><0041>\n"},                  // a code stays a code
      {"<0001><0001><00d6>\n", "<0001><0001><00d6>\n"},
      {"<66006600><66006600><0041>\n", "<66006600><66006600><0041>\n"},
  };
  for (const auto& f : faelle) {
    const std::string karte = std::string("2 beginbfrange\n") + f.alt + "endbfrange\n";
    EXPECT_EQ(app::unicode_karte_angleichen(karte), std::string("2 beginbfrange\n") + f.neu + "endbfrange\n") << f.alt;
  }
  EXPECT_EQ(app::unicode_karte_angleichen("1 beginbfchar\n<0002> <66006900>\nendbfchar\n<0002> <00AD>\n"),
            "1 beginbfchar\n<0002> <00660069>\nendbfchar\n<0002> <00AD>\n");
}

}  // namespace
