/*
 * Checks which highlighting class each piece of Typst markup gets. The text is parsed into a tree,
 * the tree is walked from the root, and each node is classified together with the list of its
 * ancestors. The first test compares leaves by their text, the second asks about single inner
 * nodes.
 */
#include "plattform/typst_syntax/hervorhebung.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "plattform/typst_syntax/parser.hpp"

using typst_syntax::Hervorhebung;
using typst_syntax::Knoten;

namespace {

// The class of every leaf, by its text (the first leaf of each text counts).
void sammeln(const Knoten& k, std::vector<Knoten>& vorfahren,
             std::map<std::string, std::optional<Hervorhebung>>& klassen) {
  // The list must hold the ancestors from the root down to the parent, without the node itself; so
  // the node is added only afterwards, for its children, and removed again after them.
  const auto klasse = typst_syntax::hervorhebung(k, vorfahren);
  // emplace leaves an existing entry alone, so a later leaf with the same text does not replace
  // the first.
  if (!k.ist_innen()) klassen.emplace(std::string(k.text()), klasse);
  vorfahren.push_back(k);
  for (Knoten kind : k.kinder()) sammeln(kind, vorfahren, klassen);
  vorfahren.pop_back();
}

std::map<std::string, std::optional<Hervorhebung>> klassen(std::string_view text) {
  const auto baum = typst_syntax::markup_parsen(text);
  std::vector<Knoten> vorfahren;
  std::map<std::string, std::optional<Hervorhebung>> ergebnis;
  sammeln(baum.wurzel(), vorfahren, ergebnis);
  return ergebnis;
}

}  // namespace

TEST(TypstHervorhebung, KlassenDerBlaetter) {
  // The same kind of word differs by its place: "methode" is called and counts as a function,
  // "feld" before the dot gets no class. The closing bracket at the end has no partner and is an
  // error.
  const auto k = klassen(
      "= Titel\n#set text(lang: \"de\")\n#feld.methode(12pt) #wert *fett* // Notiz\n"
      "/ Begriff: Sinn\n#let x = a + 1\n$x$ \\# <l> @r ]");
  const std::map<std::string, std::optional<Hervorhebung>> erwartet = {
      {"=", Hervorhebung::ListMarker},      {"Titel", std::nullopt},
      {"#", Hervorhebung::Interpolated},    {"set", Hervorhebung::Keyword},
      {"text", Hervorhebung::Function},     {"lang", std::nullopt},
      {"\"de\"", Hervorhebung::String},     {"(", Hervorhebung::Punctuation},
      {"feld", std::nullopt},               {"methode", Hervorhebung::Function},
      {"12pt", Hervorhebung::Number},       {"wert", Hervorhebung::Interpolated},
      {"*", Hervorhebung::Punctuation},     {"// Notiz", Hervorhebung::Comment},
      {"/", Hervorhebung::ListMarker},      {"let", Hervorhebung::Keyword},
      {"+", Hervorhebung::Operator},        {"$", Hervorhebung::MathDelimiter},
      {"\\#", Hervorhebung::Escape},        {"<l>", Hervorhebung::Label},
      {"@r", Hervorhebung::Ref},            {"]", Hervorhebung::Error},
  };
  for (const auto& [text, klasse] : erwartet) {
    // Keeps a text that is no leaf at all apart from a leaf without a class, and stops before at()
    // would throw.
    ASSERT_TRUE(k.contains(text)) << text;
    EXPECT_EQ(k.at(text), klasse) << text;
  }
}

TEST(TypstHervorhebung, BegriffUndUeberschrift) {
  const auto baum = typst_syntax::markup_parsen("/ Begriff: Sinn");
  const Knoten wurzel = baum.wurzel();
  const Knoten punkt = wurzel.kind(0);
  std::vector<Knoten> vorfahren = {wurzel, punkt};
  // The children of the item count the spaces too: slash, space, term, colon, space, description.
  // So 2 is the term and 5 the description, which gets no class.
  EXPECT_EQ(typst_syntax::hervorhebung(punkt.kind(2), vorfahren), Hervorhebung::ListTerm);
  EXPECT_EQ(typst_syntax::hervorhebung(punkt.kind(5), vorfahren), std::nullopt);
  const auto ueberschrift = typst_syntax::markup_parsen("== A");
  // The heading is recognised without any ancestors, and the class belongs to the whole node, not
  // to the leaf of its title.
  EXPECT_EQ(typst_syntax::hervorhebung(ueberschrift.wurzel().kind(0), {}), Hervorhebung::Heading);
}
