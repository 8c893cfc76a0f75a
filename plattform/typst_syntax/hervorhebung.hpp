#pragma once
// How an editor colours a node: the parser's own classification of what a node is.
#include <optional>
#include <span>

#include "plattform/typst_syntax/baum.hpp"

namespace typst_syntax {

enum class Hervorhebung : std::uint8_t {
  Comment, Punctuation, Escape, Strong, Emph, Link, Raw, Label, Ref, Heading, ListMarker,
  ListTerm, MathDelimiter, MathOperator, Keyword, Operator, Number, String, Function,
  Interpolated, Error,
};

// The node's class, given its ancestors from the root down to its parent; none for nodes that
// only carry their parent's look (text, blanks, the inside of raw text and of markup).
std::optional<Hervorhebung> hervorhebung(const Knoten& k, std::span<const Knoten> vorfahren);

}  // namespace typst_syntax
