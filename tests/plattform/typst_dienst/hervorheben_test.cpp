// Listings cut into pieces by the service's highlighter: a listing asked for again gives the same
// pieces, new class beginnings give the classes of the new beginnings, not kept ones, and the
// listings of one request come back as each would alone.
#include "plattform/typst_dienst/hervorheben.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string_view>
#include <vector>
#include <thread>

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

// Every piece between line feeds is a line, the empty one after a final line feed too, so that
// the highlighter's lines and the printed ones are counted alike.
TEST(Hervorheben, ListingZeilen) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(typst_dienst::listing_zeilen(""), V{""});
  EXPECT_EQ(typst_dienst::listing_zeilen("a"), V{"a"});
  EXPECT_EQ(typst_dienst::listing_zeilen("a\nb"), (V{"a", "b"}));
  EXPECT_EQ(typst_dienst::listing_zeilen("a\n\nb\n"), (V{"a", "", "b", ""}));
  EXPECT_EQ(typst_dienst::listing_zeilen("a\r\nb"), (V{"a\r", "b"}));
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

// The listings of one request are shared out in the service: each comes back in its place with the
// pieces it has when it is asked for alone (in a service of its own, which has kept nothing).
TEST(Hervorheben, VieleListingsWieJedesAllein) {
  const char* grammatiken[] = {"rust", "shellscript", "python", "dart"};
  std::vector<std::string> codes;
  std::vector<typst_dienst::Listingauftrag> listings;
  for (int i = 0; i < 300; ++i)
    codes.push_back("fn f" + std::to_string(i) + "() { let s = \"" + std::to_string(i) + "\"; } // " +
                    std::to_string(i * 7) + "\nx = " + std::to_string(i));
  for (int i = 0; i < 300; ++i) listings.push_back({codes[i], grammatiken[i % 4]});
  listings.push_back(listings[5]);
  const std::vector<std::string_view> anfaenge{"comment", "string", "constant.numeric", "keyword"};
  Dienst zusammen, einzeln;
  // The helper threads start with the first request and take their share once they are ready.
  ASSERT_TRUE(typst_dienst::grammatiken_abfragen(zusammen));
  std::this_thread::sleep_for(std::chrono::seconds(3));
  auto alle = typst_dienst::listings_zerlegen(zusammen, listings, anfaenge);
  ASSERT_TRUE(alle) << alle.error();
  ASSERT_EQ(alle->size(), listings.size());
  const auto texte = [](const std::vector<typst_dienst::Zeilenstuecke>& zeilen) {
    std::vector<std::string> t;
    for (const auto& z : zeilen)
      for (const auto& s : z.value_or(std::vector<typst_dienst::Stueck>{})) t.push_back(s.text + "|" + std::to_string(s.klasse));
    return t;
  };
  for (std::size_t i = 0; i < listings.size(); ++i) {
    auto allein = typst_dienst::listings_zerlegen(einzeln, std::span(&listings[i], 1), anfaenge);
    ASSERT_TRUE(allein) << allein.error();
    EXPECT_EQ(texte((*alle)[i]), texte(allein->front())) << listings[i].grammatik << " " << i;
  }
}

}  // namespace
