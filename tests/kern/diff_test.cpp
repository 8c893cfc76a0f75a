/*
 * Tests the comparison of two text versions, from the step list over single tokens up to
 * paragraphs with word-level pieces. A comparison is a sequence of passages, either unchanged or
 * changed, and a changed one holds its old and new paragraphs as well as the pieces between them.
 * The helper rebuilds both texts from that sequence, which shows that nothing was lost or
 * invented.
 */
#include "kern/diff.hpp"

#include <gtest/gtest.h>

using namespace kern;
using A = Aenderungsart;

namespace {

// Old and new text spelled back from a comparison, as its invariants promise.
std::pair<std::string, std::string> beide_seiten(const std::vector<Passage>& vergleich) {
  std::vector<std::string> alt, neu;
  for (const Passage& p : vergleich) {
    // An unchanged passage belongs to both sides.
    if (const auto* u = std::get_if<Unveraendert>(&p)) {
      alt.push_back(u->text);
      neu.push_back(u->text);
      continue;
    }
    const auto& g = std::get<Geaendert>(p);
    alt.insert(alt.end(), g.alt.begin(), g.alt.end());
    neu.insert(neu.end(), g.neu.begin(), g.neu.end());
    std::string s_alt, s_neu;
    for (std::size_t i = 0; i < g.stuecke.size(); ++i) {
      const Stueck& s = g.stuecke[i];
      EXPECT_FALSE(s.text.empty());
      if (i > 0) {
        // Neighbouring pieces must differ in kind, since equal kinds are expected to be merged
        // into one.
        EXPECT_NE(s.art, g.stuecke[i - 1].art);
      }
      // Equal pieces go to both sides, so leaving out the added ones spells the old text and
      // leaving out the removed ones the new text.
      if (s.art != A::Hinzu) s_alt += s.text;
      if (s.art != A::Entfernt) s_neu += s.text;
    }
    const auto verbinden = [](const std::vector<std::string>& v) {
      std::string t;
      for (std::size_t i = 0; i < v.size(); ++i) t += (i ? "\n\n" : "") + v[i];
      return t;
    };
    EXPECT_EQ(s_alt, verbinden(g.alt));
    EXPECT_EQ(s_neu, verbinden(g.neu));
  }
  // Paragraphs are joined with one blank line, the separator at which the texts were split.
  const auto verbinden = [](const std::vector<std::string>& v) {
    std::string t;
    for (std::size_t i = 0; i < v.size(); ++i) t += (i ? "\n\n" : "") + v[i];
    return t;
  };
  return {verbinden(alt), verbinden(neu)};
}

}  // namespace

TEST(DiffKern, GleichstandEntferntVorHinzu) {
  const auto schritte = diff_kern({"a", "b"}, {"b", "a"});
  ASSERT_TRUE(schritte);
  // Both "a" and "b" could be kept, and the rule is to remove first. The index of a kept or
  // removed step points into the old list ("b" is 1 there), that of an added step into the new
  // one.
  EXPECT_EQ(*schritte, (std::vector<Diffschritt>{{A::Entfernt, 0}, {A::Gleich, 1}, {A::Hinzu, 1}}));
  EXPECT_EQ(*diff_kern({}, {"x"}), (std::vector<Diffschritt>{{A::Hinzu, 0}}));
  const std::vector<std::string_view> gross(2000, "w");
  std::vector<std::string_view> anders(2000, "v");
  // Two long lists with nothing in common exceed the size the step search accepts; it then returns
  // no result and the caller needs a coarser way.
  EXPECT_FALSE(diff_kern(gross, anders));
}

TEST(Vergleich, WortGenau) {
  const auto v = fassungen_vergleichen("Der Hund bellt.", "Der Fuchs bellt.");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(std::get<Geaendert>(v[0]).stuecke,
            (std::vector<Stueck>{{"Der ", A::Gleich}, {"Hund", A::Entfernt}, {"Fuchs", A::Hinzu}, {" bellt.", A::Gleich}}));
  EXPECT_EQ(woerter_zaehlen(v), (std::pair<std::size_t, std::size_t>(1, 1)));
  EXPECT_EQ(beide_seiten(v), (std::pair<std::string, std::string>("Der Hund bellt.", "Der Fuchs bellt.")));
}

TEST(Vergleich, LeererAlterText) {
  const auto v = fassungen_vergleichen("", "x");
  ASSERT_EQ(v.size(), 1u);
  const auto& g = std::get<Geaendert>(v[0]);
  // Empty text counts as one empty paragraph and not as none, yet no empty removed piece is made
  // for it.
  EXPECT_EQ(g.alt, std::vector<std::string>{""});
  EXPECT_EQ(g.neu, std::vector<std::string>{"x"});
  EXPECT_EQ(g.stuecke, (std::vector<Stueck>{{"x", A::Hinzu}}));
  EXPECT_EQ(passage_uebernehmen(v, 0), "");
}

TEST(Vergleich, PassagenEinzelnUebernehmen) {
  const std::string alt = "Eins.\n\nZwei alt.\n\nDrei.\n\nVier alt.\n\n\nFünf.";
  const std::string neu = "Eins.\n\nZwei neu.\n\nDrei.\n\nVier neu.\n\n\nFünf.";
  const auto v = fassungen_vergleichen(alt, neu);
  ASSERT_EQ(v.size(), 5u);
  EXPECT_TRUE(std::holds_alternative<Unveraendert>(v[0]));
  EXPECT_TRUE(std::holds_alternative<Geaendert>(v[1]));
  EXPECT_TRUE(std::holds_alternative<Geaendert>(v[3]));
  // Only two line breaks separate paragraphs; the third stays at the front of the next one, so the
  // text can be rebuilt exactly.
  EXPECT_EQ(std::get<Unveraendert>(v[4]).text, "\nFünf.");
  // The chosen change goes back to its old wording and the others keep the new one. The number
  // counts changed passages only: 0 means v[1] and 1 means v[3].
  EXPECT_EQ(passage_uebernehmen(v, 0), "Eins.\n\nZwei alt.\n\nDrei.\n\nVier neu.\n\n\nFünf.");
  EXPECT_EQ(passage_uebernehmen(v, 1), "Eins.\n\nZwei neu.\n\nDrei.\n\nVier alt.\n\n\nFünf.");
  // There is no third change, so the new text comes back untouched.
  EXPECT_EQ(passage_uebernehmen(v, 2), neu);
  EXPECT_EQ(beide_seiten(v), std::pair(alt, neu));
  EXPECT_EQ(woerter_zaehlen(fassungen_vergleichen(alt, alt)), (std::pair<std::size_t, std::size_t>(0, 0)));
}

TEST(Vergleich, ZuGrosseMitteAlsEinStueck) {
  std::string alt, neu;
  for (int i = 0; i < 1100; ++i) {
    alt += "a" + std::to_string(i) + " ";
    neu += "b" + std::to_string(i) + " ";
  }
  const auto v = fassungen_vergleichen("x " + alt, "x " + neu);
  const auto& g = std::get<Geaendert>(v.at(0));
  // The middle is too large for a word comparison, so it becomes one removed and one added piece,
  // between the shared "x " at the start and the shared space at the end.
  ASSERT_EQ(g.stuecke.size(), 4u);
  EXPECT_EQ(g.stuecke[1].art, A::Entfernt);
  EXPECT_EQ(g.stuecke[2].art, A::Hinzu);
  EXPECT_EQ(beide_seiten(v).second, "x " + neu);
}
