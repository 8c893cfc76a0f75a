/*
 * Asks one predicate about plain scalars: would a YAML reader take the text for a number, truth
 * value, null or date? Spellings of YAML 1.1 (off, 1_000, 12:30) and of 1.2 (0o17) both count, and
 * near misses must stay text.
 */
#include "kern/io/yaml_skalar.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace kern;

TEST(YamlSkalar, ZahlenWahrheitswerteUndNull) {
  for (const std::string text : {"~", "null", "NULL", "y", "No", "TRUE", "off", "0", "-7", "+1_000", "12:30", "1:2:59",
                                 "190:20:30", "0x1F", "0x_", "0o17", "0b101", ".5", "1.", ".", "-.", "3.14", "1.5e-3",
                                 "._", "1_0.0_1E+12", "1e5", "-.inf", "+.Inf", ".INF", ".nan", ".NaN"})
    EXPECT_TRUE(sieht_getypt_aus(text)) << text;
}

// Dates and time stamps read as such, "=" and "<<" are refused by some readers.
TEST(YamlSkalar, DatenUndSchluesselwoerter) {
  // Month and day may have one digit, but the year needs four: "202-03-01" below is text.
  for (const std::string text : {"2025-03-01", "2025-3-1", "2025-03-01T10:00:00Z", "2025-03-01 10:00:00.5 +1", "=", "<<"})
    EXPECT_TRUE(sieht_getypt_aus(text)) << text;
  for (const std::string text : {"2025-", "2025-x", "202-03-01", "==", "<", "<<<", "a=b"})
    EXPECT_FALSE(sieht_getypt_aus(text)) << text;
}

TEST(YamlSkalar, TexteBleibenTexte) {
  // Each misses by little: "12:60" has a part above 59, "0o8" a digit outside its base, "tRue"
  // mixed case.
  for (const std::string text : {"", "einfach", "nul", "Yes!", "tRue", "-", "+", "_1", "0x", "0xG", "0o8", "0b2",
                                 "12:60", "12:", "12:5:", "1:234", "e5", "1e", "1e+", "1.5e", "1.5.5", "1..5",
                                 "-.nan", "+.nan", ".infinity", "1 000", " 1", "1a", "1:2.5", "12:3x"})
    EXPECT_FALSE(sieht_getypt_aus(text)) << text;
}
