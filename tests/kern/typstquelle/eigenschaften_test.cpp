// Properties that hold for every text, checked over real chapters and generated texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "kern/typstquelle/gliederung.hpp"
#include "kern/typstquelle/markdown.hpp"
#include "kern/typstquelle/prosa.hpp"

using namespace kern;

namespace {

// The test data is opened in binary mode, so a \r\n in a file reaches the parser unchanged. The
// generator starts from a fixed seed, so each test that calls this sees the same texts and a
// failure can be repeated.
std::vector<std::string> texte() {
  std::vector<std::string> t;
  for (const auto& e : std::filesystem::directory_iterator(ZANDOREL_TESTDATEN "/typst")) {
    std::ifstream ein(e.path(), std::ios::binary);
    std::stringstream s;
    s << ein.rdbuf();
    t.push_back(s.str());
  }
  static const std::vector<std::string> stuecke = {
      "= ", "== T", " <kap:a>", "\n", "\n\n", " ", "Wort", "ä", "*", "_", "`", "```x\n", "$",
      "\\", "#f(", ")", "[", "]", "#kasten(\"tipp\")[", "- ", "+ ", "/ ", ":", "@kap:b", "//",
      "/*", "*/", "\r\n", "#figure(image(\"a\"), caption: [", "#table(columns: 2, ", "\"", "<"};
  std::mt19937 zufall(99);
  std::uniform_int_distribution<std::size_t> wahl(0, stuecke.size() - 1);
  for (int i = 0; i < 1500; ++i) {
    std::string s;
    // The length cycles from 1 to 40 pieces: i = 0 gives one, i = 39 gives 40 and i = 40 gives one
    // again.
    for (int j = 0; j < 1 + i % 40; ++j) s += stuecke[wahl(zufall)];
    t.push_back(s);
  }
  return t;
}

::testing::AssertionResult gliederung_kachelt(std::string_view text) {
  std::size_t position = 0;
  bool quelle_davor = false;
  for (const TypstStueck& s : typst_gliedern(text)) {
    const auto [start, ende] = std::visit([](const auto& w) { return std::pair{w.start, w.ende}; }, s.wert);
    const bool quelle = std::holds_alternative<TypstStueck::Quelle>(s.wert);
    // A piece has to begin where the last one ended, so gaps and overlaps both fail; an empty
    // piece with ende == start passes.
    if (start != position || ende < start) return ::testing::AssertionFailure() << "Lücke bei " << position;
    // Two source pieces in a row mean that one stretch was split without a heading or code block
    // between.
    if (quelle && quelle_davor) return ::testing::AssertionFailure() << "zwei Quellstücke bei " << start;
    quelle_davor = quelle;
    position = ende;
  }
  if (position != text.size()) return ::testing::AssertionFailure() << "endet bei " << position;
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(TypstEigenschaften, GliederungKacheltDenText) {
  for (const std::string& t : texte()) ASSERT_TRUE(gliederung_kachelt(t)) << t;
}

TEST(TypstEigenschaften, ProsaBehaeltLaengeUndZeilen) {
  for (const std::string& t : texte()) {
    const std::string p = typst_prosa(t);
    ASSERT_EQ(p.size(), t.size()) << t;
    for (std::size_t i = 0; i < t.size(); ++i) {
      const bool umbruch = t[i] == '\n' || t[i] == '\r';
      ASSERT_TRUE(umbruch ? p[i] == t[i] : (p[i] == ' ' || p[i] == t[i])) << t;
    }
    std::size_t ende = 0;
    for (const Prosabereich& b : prosa_bereiche(t)) {
      // ende == 0 stands for no range yet, as a non-empty range ends at 1 or later. The strict
      // comparison also fails ranges that merely touch, since those have to be merged.
      ASSERT_TRUE(b.start < b.ende && (ende == 0 || b.start > ende)) << t;
      ende = b.ende;
    }
  }
}

TEST(TypstEigenschaften, UeberschriftenStehenAnIhrerStelle) {
  for (const std::string& t : texte()) {
    for (const Gliederungspunkt& p : typst_kapitel_teilen(t)) {
      ASSERT_EQ(t.compare(p.position, p.ebene, std::string(p.ebene, '=')), 0) << t;
      // zeile is zero-based and counts \n alone, so \r\n makes one line.
      ASSERT_EQ(static_cast<std::size_t>(std::count(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(p.position), '\n')), p.zeile);
    }
  }
}

TEST(TypstEigenschaften, MarkdownEndetMitZeilenumbruch) {
  for (const std::string& t : texte()) ASSERT_TRUE(typst_zu_markdown(t).ends_with('\n')) << t;
}
