/*
 * Checks which byte ranges of a text the style helpers mark, and the mask that hides code, link
 * targets and chapter references beforehand. The index passed to stil_markierungen picks the
 * helper: 0 for dashes, 1 for filler phrases, 2 for connectives, 3 for long sentences, 4 for rows
 * of three. The ranges come back as byte offsets, and the tests cut them out of the source text,
 * so a wrong offset shows up as a wrong piece.
 */
#include <gtest/gtest.h>

#include "kern/stil/markierungen.hpp"

using namespace kern;

namespace {

// The marked pieces of the text, so that a test reads like the line it marks.
std::vector<std::string_view> markiert(std::size_t index, std::string_view text) {
  std::vector<std::string_view> stuecke;
  for (auto [von, bis] : stil_markierungen(index, text)) stuecke.push_back(text.substr(von, bis - von));
  return stuecke;
}

using Stuecke = std::vector<std::string_view>;

// Builds a sentence of n words by putting n - 1 times " Wort" behind the first word: woerter(3) is
// "Über Wort Wort.".
std::string woerter(int n) {
  std::string satz = "Über";
  for (int i = 1; i < n; ++i) satz += " Wort";
  return satz + ".";
}

}  // namespace

TEST(StilMaske, BlendetCodeLinkzieleUndVerweiseBytegenauAus) {
  // Each hidden byte becomes one blank, so offsets in the mask stay valid in the text: größe has 7
  // bytes, its two backticks make 9, and the blanks on either side bring the gap to 11.
  EXPECT_EQ(stil_maske("a `größe` b"), "a           b");
  // The reference swallows the full stop behind it: @kap:straße has 12 bytes, the stop makes 13.
  EXPECT_EQ(stil_maske("[Text](ziel.md) und @kap:straße. Ende"), "[Text]" + std::string(9, ' ') + " und " + std::string(13, ' ') + " Ende");
  EXPECT_EQ(stil_maske("offen ` und ](ohne Ende"), "offen ` und ](ohne Ende");
}

TEST(StilMarkierungen, Gedankenstriche) {
  EXPECT_EQ(markiert(0, "Er kam – wie immer – zu spät."), (Stuecke{" – ", " – "}));
  EXPECT_TRUE(markiert(0, "1990–2000").empty());
  // A no-break space counts as the blank beside an en dash and belongs to the mark. The em dash is
  // marked without blanks around it.
  EXPECT_EQ(markiert(0, "Das\u00a0– ist es—oder nicht"), (Stuecke{"\u00a0– ", "—"}));
  EXPECT_TRUE(markiert(0, "– am Anfang und am Ende –").empty());
  EXPECT_TRUE(markiert(0, "`a — b`").empty());
}

TEST(StilMarkierungen, FuellformelnUndVerbindungswoerter) {
  EXPECT_TRUE(markiert(1, "Nutze `heutzutage` nicht").empty());
  EXPECT_EQ(markiert(1, "Heutzutage ist es so"), (Stuecke{"Heutzutage"}));
  EXPECT_EQ(markiert(1, "zusammenfassend lässt sich sagen, dass"), (Stuecke{"zusammenfassend lässt sich sagen"}));
  // An ending may follow a phrase in "los", but the mark covers the phrase alone: "nahtlosen"
  // yields "nahtlos".
  EXPECT_EQ(markiert(1, "Ganzheitlich und nahtlosen Übergang, Maßgeblich"), (Stuecke{"Ganzheitlich", "nahtlos", "Maßgeblich"}));
  EXPECT_EQ(markiert(2, "Es regnet jedoch."), (Stuecke{"jedoch"}));
  EXPECT_TRUE(markiert(2, "jedochmal").empty());
  EXPECT_EQ(markiert(2, "Außerdem regnet es. Darüber hinaus schneit es, zudem"), (Stuecke{"Außerdem", "Darüber hinaus", "zudem"}));
  // ẞ takes three bytes in UTF-8 and its small form ß two, so offsets in a lowered copy would not
  // fit the text. No mark is expected here although the phrase occurs.
  EXPECT_TRUE(markiert(1, "STRAẞE heutzutage").empty());
  EXPECT_TRUE(markiert(2, "ẞ jedoch").empty());
}

TEST(StilMarkierungen, LangeSaetzeUndDreierreihen) {
  const std::string lang = woerter(25), knapp = woerter(24);
  // The limit lies between the two: 25 words are marked, 24 are not.
  EXPECT_EQ(markiert(3, lang + " " + knapp), (Stuecke{lang}));
  // Words in code do not count. With them the sentence would have 26 words and be marked.
  EXPECT_TRUE(markiert(3, knapp.substr(0, knapp.size() - 1) + " `eins zwei`.").empty());
  const std::string dreiundzwanzig = woerter(23);
  // The link text counts and its target does not: 23 words and "Ziel" make 24, still below the
  // limit.
  EXPECT_TRUE(markiert(3, dreiundzwanzig.substr(0, dreiundzwanzig.size() - 1) + " [Ziel](eins zwei drei).").empty());
  EXPECT_EQ(markiert(4, "Wir brauchen Mehl, Eier und Zucker. Mehl und Zucker reichen."), (Stuecke{"Wir brauchen Mehl, Eier und Zucker."}));
}

TEST(StilMarkierungen, LeererTextUndUnbekannterHelfer) {
  for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(stil_markierungen(i, "").empty());
  EXPECT_TRUE(stil_markierungen(5, "Heutzutage – jedoch").empty());
}
