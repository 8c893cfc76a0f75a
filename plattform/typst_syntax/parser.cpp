/*
 * Stores the syntax tree in flat arrays: nodes refer by index into a shared child list, and a
 * stack holds the nodes that no parent has claimed yet. Plain text stays open as a mere start
 * offset until the next leaf, mark or wrap closes it. Finishing moves the arrays into the tree, so
 * a parser serves for one text.
 */
#include "plattform/typst_syntax/parser.hpp"

#include "plattform/typst_syntax/parser_intern.hpp"

namespace typst_syntax {

namespace intern {

std::size_t Parser::marke() {
  // Closes pending text first, so that it stays below the mark and outside the construct that
  // follows.
  text_abschliessen();
  return stapel_.size();
}

void Parser::text_abschliessen() {
  if (text_anfang_ == SIZE_MAX) return;
  const std::size_t anfang = text_anfang_;
  text_anfang_ = SIZE_MAX;
  knoten_.push_back({Art::Text, false, static_cast<std::uint32_t>(anfang),
                     static_cast<std::uint32_t>(pos_ - anfang), 0, 0});
  stapel_.push_back(static_cast<std::uint32_t>(knoten_.size() - 1));
}

void Parser::blatt(Art art, std::size_t ende) {
  // Must come before pos_ moves, since the pending text ends at the old position.
  text_abschliessen();
  knoten_.push_back({art, false, static_cast<std::uint32_t>(pos_),
                     static_cast<std::uint32_t>(ende - pos_), 0, 0});
  stapel_.push_back(static_cast<std::uint32_t>(knoten_.size() - 1));
  pos_ = ende;
}

void Parser::huelle(std::size_t marke, Art art) {
  text_abschliessen();
  const auto erstes = static_cast<std::uint32_t>(kinder_.size());
  const auto zahl = static_cast<std::uint32_t>(stapel_.size() - marke);
  // A node without children gets length 0 at pos_. Otherwise it spans its children: one-byte
  // leaves at 0, 1 and 2 give start 0 and length 3.
  std::uint32_t start = static_cast<std::uint32_t>(pos_);
  std::uint32_t ende = start;
  if (zahl > 0) {
    start = knoten_[stapel_[marke]].start;
    const Knotendaten& letztes = knoten_[stapel_.back()];
    ende = letztes.start + letztes.laenge;
  }
  kinder_.insert(kinder_.end(), stapel_.begin() + static_cast<std::ptrdiff_t>(marke), stapel_.end());
  stapel_.resize(marke);
  knoten_.push_back({art, true, start, ende - start, erstes, zahl});
  stapel_.push_back(static_cast<std::uint32_t>(knoten_.size() - 1));
}

Syntaxbaum Parser::fertig() {
  // The outermost wrap began at height 0, so the root is the one node left.
  const std::uint32_t wurzel = stapel_.back();
  return Syntaxbaum(std::string(q_), std::move(knoten_), std::move(kinder_), wurzel);
}

Syntaxbaum Parser::markup_baum() {
  // Prose makes about one node for every three bytes; growing the arrays would copy them.
  knoten_.reserve(q_.size() / 2 + 16);
  kinder_.reserve(q_.size() / 2 + 16);
  stapel_.reserve(256);
  // The top-level body stops at nothing but the end of the text.
  markup(Grenzen{}, true);
  return fertig();
}

Syntaxbaum Parser::code_baum() {
  knoten_.reserve(q_.size() / 2 + 8);
  kinder_.reserve(q_.size() / 2 + 8);
  const std::size_t m = marke();
  anweisungen(false);
  huelle(m, Art::Code);
  return fertig();
}

}  // namespace intern

Syntaxbaum markup_parsen(std::string_view text) { return intern::Parser(text).markup_baum(); }

Syntaxbaum code_parsen(std::string_view text) { return intern::Parser(text).code_baum(); }

}  // namespace typst_syntax
