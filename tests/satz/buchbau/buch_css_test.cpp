/*
 * Checks the book's stylesheet and the placeholder filling behind it. A small reader splits the
 * CSS into selectors with their declarations, and the test then addresses rules by position, so
 * adding, removing or moving a rule shifts the indexes that follow. The reader expects flat rules:
 * a nested block makes it fail.
 */
#include "satz/buchbau/css/buch_css.hpp"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "satz/buchbau/css/platzhalter.hpp"

namespace {

using namespace satz;

struct Regel {
  std::string selektor;
  // In source order, with the closing semicolon kept, so expected strings need it too.
  std::vector<std::string> deklarationen;
};

// Reads "selector { decl; decl; }" rules; a brace outside that shape fails the test.
std::vector<Regel> regeln_lesen(std::string_view css) {
  std::vector<Regel> regeln;
  std::size_t pos = 0;
  while (true) {
    std::size_t auf = css.find('{', pos);
    if (auf == std::string_view::npos) break;
    std::size_t zu = css.find('}', auf);
    EXPECT_NE(zu, std::string_view::npos);
    std::string_view kopf = css.substr(pos, auf - pos);
    std::string_view rumpf = css.substr(auf + 1, zu - auf - 1);
    EXPECT_EQ(kopf.find('}'), std::string_view::npos) << kopf;
    EXPECT_EQ(rumpf.find('{'), std::string_view::npos) << rumpf;
    Regel regel;
    std::size_t a = kopf.find_first_not_of(" \n");
    regel.selektor = std::string(kopf.substr(a, kopf.find_last_not_of(" \n") - a + 1));
    // Skips blanks, takes the text up to and including the semicolon, and goes on behind it: "a:
    // b; c: d;" gives "a: b;" and "c: d;".
    for (std::size_t d = 0; (d = rumpf.find_first_not_of(" \n", d)) != std::string_view::npos;) {
      std::size_t ende = rumpf.find(';', d);
      regel.deklarationen.emplace_back(rumpf.substr(d, ende - d + 1));
      d = ende + 1;
    }
    regeln.push_back(std::move(regel));
    pos = zu + 1;
  }
  // After the last closing brace nothing but blanks may follow.
  EXPECT_EQ(css.substr(pos).find_first_not_of(" \n"), std::string_view::npos);
  return regeln;
}

TEST(CssPlatzhalter, Slots) {
  // The second entry for a shows that the first match wins; the value {c} shows that a filled-in
  // value is not searched for placeholders again.
  const std::array<CssWert, 3> werte = {{{"a", "X"}, {"a", "Y"}, {"b", "{c}"}}};
  struct Fall {
    std::string_view vorlage, erwartet;
  };
  // Doubled braces stand for one literal brace, so {{{a}}} is a brace, the value X and a brace. An
  // unknown name leaves nothing behind, while a brace that is never closed stays as text.
  for (const auto& fall : std::initializer_list<Fall>{
           {"{{wort}}", "{wort}"},
           {"p {a} q", "p X q"},
           {"{b}", "{c}"},
           {"x{fehlt}y", "xy"},
           {"a } b", "a } b"},
           {"{{{a}}}", "{X}"},
           {"offen {a", "offen {a"},
           {"", ""},
       }) {
    EXPECT_EQ(css_platzhalter(fall.vorlage, werte), fall.erwartet) << fall.vorlage;
  }
}

TEST(BuchCss, RulesInOrderWithPaletteFilled) {
  std::string css = buch_css() + std::string(zitat_kasten_css());
  EXPECT_EQ(css, buch_css() + std::string(zitat_kasten_css()));
  EXPECT_EQ(css.find("@page"), std::string::npos);
  EXPECT_EQ(css.find("{accent"), std::string::npos);
  EXPECT_EQ(css.find("{code_"), std::string::npos);
  EXPECT_EQ(css.find("_css}"), std::string::npos);

  auto regeln = regeln_lesen(css);
  // The summands are consecutive groups starting at 0, 33, 38 and 44, which is why those indexes
  // are looked at below. It is an ASSERT because the indexing would otherwise run past the end.
  ASSERT_EQ(regeln.size(), 33u + 5u + 6u + 8u);
  EXPECT_EQ(regeln.front().selektor, "body");
  EXPECT_EQ(regeln.front().deklarationen.front(), "font-family: 'Noto Serif', 'Liberation Serif', Georgia, serif;");
  EXPECT_EQ(regeln[2].selektor, "h1");
  EXPECT_EQ(regeln[2].deklarationen[1], "border-bottom: 2px solid #1E3A8A;");
  EXPECT_EQ(regeln[3].deklarationen[1], "color: #0F766E;");
  EXPECT_EQ(regeln[11].selektor, ".code-header");
  EXPECT_EQ(regeln[11].deklarationen[4], "background-color: #E2E8F0;");
  EXPECT_EQ(regeln[11].deklarationen[5], "color: #1E293B;");
  EXPECT_EQ(regeln[32].selektor, "hr");
  EXPECT_EQ(regeln[32].deklarationen[1], "border-top: 1px solid #CBD5E1;");
  EXPECT_EQ(regeln[33].selektor, ".rubrik-heading");
  EXPECT_EQ(regeln[38].selektor.substr(0, 14), ".highlight .k,");
  EXPECT_EQ(regeln[43].selektor, ".highlight .o, .highlight .p");
  EXPECT_EQ(regeln[44].selektor, "blockquote");
  EXPECT_EQ(regeln.back().selektor, ".kasten-beispiel");
  EXPECT_EQ(regeln.back().deklarationen, (std::vector<std::string>{"border-color: #6D28D9;", "background: #F5F3FF;"}));
}

}  // namespace
