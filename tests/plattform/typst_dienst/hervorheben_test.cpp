// Listings cut into pieces by the service's highlighter: a listing asked for again gives the same
// pieces, and new class beginnings give the classes of the new beginnings, not kept ones.
#include "plattform/typst_dienst/hervorheben.hpp"

#include <gtest/gtest.h>

namespace {

using typst_dienst::Dienst;

// The class of the piece "fn" in the first line.
int klasse_von_fn(Dienst& dienst, std::span<const std::string_view> anfaenge) {
  const typst_dienst::Listingauftrag listing{"fn main() {}\nlet x = 1;", "rust"};
  auto zerlegt = typst_dienst::listings_zerlegen(dienst, std::span(&listing, 1), anfaenge);
  EXPECT_TRUE(zerlegt) << (zerlegt ? "" : zerlegt.error());
  if (!zerlegt || zerlegt->size() != 1 || zerlegt->front().size() != 2 || !zerlegt->front()[0]) return -2;
  for (const auto& s : *zerlegt->front()[0])
    if (s.text == "fn") return s.klasse;
  return -3;
}

TEST(Hervorheben, WiederholtUndMitNeuenKlassen) {
  Dienst dienst;
  const std::vector<std::string_view> schluesselwort{"comment", "keyword"};
  const std::vector<std::string_view> ohne{"comment", "string"};
  EXPECT_EQ(klasse_von_fn(dienst, schluesselwort), 1);
  EXPECT_EQ(klasse_von_fn(dienst, schluesselwort), 1);
  EXPECT_EQ(klasse_von_fn(dienst, ohne), -1);
  EXPECT_EQ(klasse_von_fn(dienst, schluesselwort), 1);
}

}  // namespace
