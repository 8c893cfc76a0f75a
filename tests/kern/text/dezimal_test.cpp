/*
 * Checks number formatting with a decimal comma, with fixed places and in a short form without
 * trailing zeros.
 */
#include "kern/text/dezimal.hpp"

#include <gtest/gtest.h>

TEST(Dezimal, FesteStellenMitKomma) {
  struct Fall {
    double wert;
    int stellen;
    const char* text;
  };
  // 0.125 and -1.25 are exact in binary and lie halfway, so they show rounding to the even digit:
  // 0,12 and -1,2. With no places the comma goes too.
  for (const auto& f : std::initializer_list<Fall>{
           {17, 1, "17,0"}, {15.9, 0, "16"}, {6.6929, 2, "6,69"}, {3.2, 1, "3,2"}, {0.125, 2, "0,12"}, {-1.25, 1, "-1,2"}})
    EXPECT_EQ(kern::dezimal(f.wert, f.stellen), f.text) << f.wert;
}

TEST(Dezimal, KurzeFormOhneNullen) {
  EXPECT_EQ(kern::dezimal_kurz(3.0f), "3");
  EXPECT_EQ(kern::dezimal_kurz(3.175f), "3,175");
  EXPECT_EQ(kern::dezimal_kurz(17.5f), "17,5");
}
