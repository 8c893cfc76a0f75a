/*
 * Only what the parser takes for a reference is considered, so the same characters elsewhere in
 * the source stay as they are.
 */
#include "kern/typstquelle/verweise.hpp"

#include <vector>

#include "plattform/typst_syntax/parser.hpp"

namespace kern {

namespace {

void verweise_sammeln(const typst_syntax::Knoten& k, std::vector<std::size_t>& stellen) {
  if (k.art() == typst_syntax::Art::Ref) stellen.push_back(k.start());
  for (typst_syntax::Knoten kind : k.kinder()) verweise_sammeln(kind, stellen);
}

}  // namespace

std::string verweise_maskieren(std::string_view text) {
  const auto baum = typst_syntax::markup_parsen(text);
  std::vector<std::size_t> stellen;
  verweise_sammeln(baum.wurzel(), stellen);
  std::string ergebnis(text);
  // From the back, so that the earlier offsets stay valid.
  for (auto it = stellen.rbegin(); it != stellen.rend(); ++it) {
    // The prefix is read from the unchanged input, to which the tree's offsets belong: "@kap:eins"
    // becomes "\@kap:eins", "@abb:eins" stays.
    const std::string_view ab = text.substr(*it);
    if (ab.starts_with("@kap:") || ab.starts_with("@teil:")) ergebnis.insert(*it, 1, '\\');
  }
  return ergebnis;
}

}  // namespace kern
