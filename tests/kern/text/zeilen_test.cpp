#include "kern/text/zeilen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Every length around the block sizes and the lane limit, with breaks at varying places and
// bytes that differ from a break in one bit only.
TEST(Zeilenumbrueche, ZaehltWieEinByteNachDemAnderen) {
  for (std::size_t laenge : {0u, 1u, 15u, 16u, 17u, 31u, 255u * 16u - 1u, 255u * 16u, 255u * 16u + 17u, 20000u}) {
    std::string text(laenge, 'a');
    for (std::size_t i = 0; i < laenge; ++i) text[i] = i % 7 == 0 ? '\n' : (i % 5 == 0 ? '\x0b' : (i % 3 == 0 ? '\x8a' : 'x'));
    EXPECT_EQ(kern::zeilenumbrueche(text), static_cast<std::size_t>(std::ranges::count(text, '\n'))) << laenge;
  }
  EXPECT_EQ(kern::zeilenumbrueche(std::string(5000, '\n')), 5000u);
  const std::string text = "ab\ncd\n";
  EXPECT_EQ(kern::zeilenumbrueche(std::string_view(text).substr(1, 3)), 1u);
}

}  // namespace
