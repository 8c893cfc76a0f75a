/*
 * Feeds hand-built LanguageTool answers to the parser and checks the hints that come out. Each
 * answer passes through the same helper, which annotates the chapter's Markdown first, because the
 * parser needs those pieces to place a match. Offsets arrive in UTF-16 units and leave as byte
 * positions, and the quoted context decides whether a position is believed. A single bad match is
 * dropped, while an answer without a usable match list is an error.
 */
#include "kern/sprache/hinweise.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// The same length serves for the chapter and the context, but the two offsets differ once the
// context is only an excerpt of the chapter.
json match(int offset, int length, std::string kontext, int k_offset) {
  return {{"offset", offset},
          {"length", length},
          {"message", "Möglicher Tippfehler"},
          {"context", {{"text", kontext}, {"offset", k_offset}, {"length", length}}},
          {"rule", {{"id", "GERMAN_SPELLER_RULE"}, {"category", {{"id", "TYPOS"}}}}}};
}

std::vector<kern::Sprachhinweis> lesen(const json& matches, std::string_view kapitel) {
  auto teile = kern::markdown_annotation(kapitel);
  auto ergebnis = kern::languagetool_antwort_lesen(json{{"matches", matches}}.dump(), kapitel, teile);
  // The streamed error() is evaluated only when the check fails, so it is not read from a
  // successful result. The empty fallback then makes the caller's size check fail too.
  EXPECT_TRUE(ergebnis) << ergebnis.error();
  return ergebnis.value_or(std::vector<kern::Sprachhinweis>{});
}

TEST(AntwortLesen, AntwortAlsGanzes) {
  auto kein_json = kern::languagetool_antwort_lesen("<html>", "x", {});
  ASSERT_FALSE(kein_json);
  EXPECT_TRUE(kein_json.error().starts_with("Antwort nicht lesbar: ")) << kein_json.error();
  // All three are valid JSON, but none holds an array under "matches", so they share one error
  // that differs from the syntax error above.
  for (std::string antwort : {"{}", "[]", R"({"matches":{}})"}) {
    auto ohne = kern::languagetool_antwort_lesen(antwort, "x", {});
    ASSERT_FALSE(ohne);
    EXPECT_EQ(ohne.error(), "Antwort enthält keine „matches“");
  }
  auto leer = kern::languagetool_antwort_lesen(R"({"matches":[]})", "x", {});
  ASSERT_TRUE(leer);
  EXPECT_TRUE(leer->empty());
}

TEST(AntwortLesen, EinfacherTreffer) {
  auto hinweise = lesen(json::array({match(4, 5, "Ein Fehlr hier.", 4)}), "Ein Fehlr hier.");
  ASSERT_EQ(hinweise.size(), 1u);
  const auto& h = hinweise[0];
  EXPECT_EQ(h.regel, "GERMAN_SPELLER_RULE");
  EXPECT_EQ(h.kategorie, "TYPOS");
  EXPECT_EQ(h.meldung, "Möglicher Tippfehler");
  EXPECT_EQ(h.stelle, "Fehlr");
  // The range is half-open and all positions count from zero: "Fehlr" covers bytes 4 to 8, so its
  // end is 9.
  EXPECT_EQ(std::tuple(h.von, h.bis, h.von_zeile, h.von_spalte, h.bis_zeile, h.bis_spalte),
            std::tuple(4u, 9u, 0u, 4u, 0u, 9u));
}

TEST(AntwortLesen, Utf16EinheitenWerdenZuBytes) {
  auto umlaut = lesen(json::array({match(6, 5, "Schön Fehlr", 6)}), "Schön Fehlr");
  ASSERT_EQ(umlaut.size(), 1u);
  // "Schön " is 6 UTF-16 units but 7 bytes, because ö takes two bytes.
  EXPECT_EQ(umlaut[0].von, 7u);
  EXPECT_EQ(umlaut[0].stelle, "Fehlr");

  std::string emoji = "\xF0\x9F\x98\x80 Fehlr";
  // The emoji is two UTF-16 units and four bytes, so offset 2 maps to byte 4. Without a context
  // there is no quote to compare, and the match still counts. Offset 1 falls between the two
  // surrogates, has no byte position and is dropped.
  json ohne_kontext = {{"offset", 2}, {"length", 6}};
  json mitten_im_emoji = {{"offset", 1}, {"length", 2}};
  auto hinweise = lesen(json::array({ohne_kontext, mitten_im_emoji}), emoji);
  ASSERT_EQ(hinweise.size(), 1u);
  EXPECT_EQ(hinweise[0].von, 4u);
  EXPECT_EQ(hinweise[0].stelle, " Fehlr");
}

TEST(AntwortLesen, ZweiteZeileZaehltSpaltenInBytes) {
  std::string kapitel = "Erste Zeile.\nÄrger mit Fehlr.";
  // The first line and its newline take 13 units and "Ärger mit " another 10, giving 23. Ä is two
  // bytes, so the column is 11 and not 10.
  auto hinweise = lesen(json::array({match(23, 5, "Ärger mit Fehlr.", 10)}), kapitel);
  ASSERT_EQ(hinweise.size(), 1u);
  EXPECT_EQ(hinweise[0].stelle, "Fehlr");
  EXPECT_EQ(hinweise[0].von_zeile, 1u);
  EXPECT_EQ(hinweise[0].von_spalte, 11u);
  EXPECT_EQ(hinweise[0].bis_spalte, 16u);
}

TEST(AntwortLesen, UnplatzierbareTrefferFallenWeg) {
  std::string kapitel = "Ein Fehlr hier.";
  json laenge_null = match(4, 0, kapitel, 4);
  // The context marks "Hallo" where the chapter has "Fehlr", so the match is dropped. The bare 7
  // goes because it is no object, whereas a missing offset reads as 0 and lands on "Ein".
  json falsches_zitat = match(4, 5, "Ein Hallo hier.", 4);
  json ohne_offset = {{"length", 3}, {"context", {{"text", "Ein"}, {"offset", 0}, {"length", 3}}}};
  auto hinweise = lesen(json::array({laenge_null, falsches_zitat, 7, ohne_offset}), kapitel);
  ASSERT_EQ(hinweise.size(), 1u);
  EXPECT_EQ(hinweise[0].stelle, "Ein");
  EXPECT_EQ(hinweise[0].von, 0u);
}

TEST(AntwortLesen, ProsaLesartWennDieGanzeNichtPasst) {
  // A server that counted only the prose pieces: "## " is markup, so "Fehlr" sits at unit 6.
  std::string kapitel = "## Ein Fehlr";
  // Counted over the whole text, offset 4 gives "in Fe", which contradicts the quoted "Fehlr".
  // Counted without the three bytes of "## ", it lands on byte 7 and the quote agrees.
  auto hinweise = lesen(json::array({match(4, 5, "Ein Fehlr", 4)}), kapitel);
  ASSERT_EQ(hinweise.size(), 1u);
  EXPECT_EQ(hinweise[0].von, 7u);
  EXPECT_EQ(hinweise[0].stelle, "Fehlr");
}

TEST(AntwortLesen, HoechstensFuenfVorschlaege) {
  json m = match(4, 5, "Ein Fehlr hier.", 4);
  // The numeric value and the bare string are skipped without using up one of the five places, so
  // "e" still fits and "f" is cut off.
  m["replacements"] = json::array({{{"value", 1}}, {{"value", "a"}}, {{"value", "b"}}, "nackt", {{"value", "c"}},
                                   {{"value", "d"}}, {{"value", "e"}}, {{"value", "f"}}});
  auto hinweise = lesen(json::array({m}), "Ein Fehlr hier.");
  ASSERT_EQ(hinweise.size(), 1u);
  EXPECT_EQ(hinweise[0].vorschlaege, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

}  // namespace
