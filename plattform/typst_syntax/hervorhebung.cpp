/*
 * Picks the colour class of one node, from its kind alone wherever that settles it: a switch
 * handles the single cases and three disjoint kind tests take the rest. Names, stars, underscores
 * and nested markup are ambiguous, so for these the ancestor list decides, read from its back,
 * where the parent stands. Nothing is kept between calls.
 */
#include "plattform/typst_syntax/hervorhebung.hpp"

namespace typst_syntax {

namespace {

// The literals none, auto and the booleans count as keywords here, and so do the word operators
// not, and, or and in.
bool ist_schluesselwort(Art a) {
  return a == Art::Not || a == Art::And || a == Art::Or || a == Art::None || a == Art::Auto ||
         a == Art::Let || a == Art::Set || a == Art::Show || a == Art::Context || a == Art::If ||
         a == Art::Else || a == Art::For || a == Art::In || a == Art::While || a == Art::Break ||
         a == Art::Continue || a == Art::Return || a == Art::Import || a == Art::Include ||
         a == Art::As || a == Art::Bool;
}

// Star is absent because its class depends on the parent; hervorhebung settles it before this test
// is reached.
bool ist_operator(Art a) {
  return a == Art::Plus || a == Art::Minus || a == Art::Slash || a == Art::Eq || a == Art::EqEq ||
         a == Art::ExclEq || a == Art::Lt || a == Art::LtEq || a == Art::Gt || a == Art::GtEq ||
         a == Art::PlusEq || a == Art::HyphEq || a == Art::StarEq || a == Art::SlashEq ||
         a == Art::Dots || a == Art::Arrow;
}

bool ist_satzzeichen(Art a) {
  return a == Art::LeftBrace || a == Art::RightBrace || a == Art::LeftBracket ||
         a == Art::RightBracket || a == Art::LeftParen || a == Art::RightParen || a == Art::Comma ||
         a == Art::Semicolon || a == Art::Colon || a == Art::Dot;
}

// Start, length and kind are compared together, since a zero-length node such as a
// missing-delimiter Error can share its start with the sibling after it.
bool ist_erstes_kind(const Knoten& k, const Knoten& eltern) {
  return eltern.kinderzahl() > 0 && eltern.kind(0).start() == k.start() &&
         eltern.kind(0).laenge() == k.laenge() && eltern.kind(0).art() == k.art();
}

// A name is a function where it is called or set: the callee, or the last name of a dotted callee.
bool ist_aufgerufen(const Knoten& k, std::span<const Knoten> vorfahren) {
  if (vorfahren.empty()) return false;
  const Knoten& eltern = vorfahren.back();
  if (eltern.art() == Art::SetRule) return true;
  if (eltern.art() == Art::FuncCall) return ist_erstes_kind(k, eltern);
  // In calc.max(1) the name max is the last child of the field access, which in turn is the
  // callee, so it counts; calc starts elsewhere and does not. The size test keeps the
  // grandparent's index from wrapping around.
  if (eltern.art() == Art::FieldAccess && vorfahren.size() >= 2 &&
      eltern.kind(eltern.kinderzahl() - 1).start() == k.start()) {
    const Knoten& grosseltern = vorfahren[vorfahren.size() - 2];
    return (grosseltern.art() == Art::FuncCall && ist_erstes_kind(eltern, grosseltern)) ||
           grosseltern.art() == Art::SetRule;
  }
  return false;
}

std::optional<Hervorhebung> bezeichner(const Knoten& k, std::span<const Knoten> vorfahren) {
  if (ist_aufgerufen(k, vorfahren)) return Hervorhebung::Function;
  if (!vorfahren.empty() && vorfahren.back().art() == Art::Markup) return Hervorhebung::Interpolated;
  return std::nullopt;
}

}  // namespace

std::optional<Hervorhebung> hervorhebung(const Knoten& k, std::span<const Knoten> vorfahren) {
  const Art a = k.art();
  // A node without ancestors is treated as lying in markup, which avoids calling back() on an
  // empty span.
  const Art eltern = vorfahren.empty() ? Art::Markup : vorfahren.back().art();
  switch (a) {
    case Art::LineComment: case Art::BlockComment: return Hervorhebung::Comment;
    case Art::Raw: return Hervorhebung::Raw;
    case Art::Strong: return Hervorhebung::Strong;
    case Art::Emph: return Hervorhebung::Emph;
    case Art::Link: return Hervorhebung::Link;
    case Art::Label: return Hervorhebung::Label;
    case Art::Ref: case Art::RefMarker: return Hervorhebung::Ref;
    case Art::Heading: return Hervorhebung::Heading;
    case Art::HeadingMarker: case Art::ListMarker: case Art::EnumMarker: case Art::TermMarker:
      return Hervorhebung::ListMarker;
    case Art::Escape: case Art::Linebreak: case Art::Shorthand: return Hervorhebung::Escape;
    case Art::Dollar: return Hervorhebung::MathDelimiter;
    case Art::Hash: return Hervorhebung::Interpolated;
    case Art::Int: case Art::Float: case Art::Numeric: return Hervorhebung::Number;
    case Art::Str: return Hervorhebung::String;
    case Art::Error: return Hervorhebung::Error;
    case Art::Ident: return bezeichner(k, vorfahren);
    case Art::Star: case Art::Underscore:
      // The star in *fett* is a delimiter, while under any other parent, as in 2 * 3, it is an
      // operator.
      return eltern == Art::Strong || eltern == Art::Emph ? Hervorhebung::Punctuation
                                                          : Hervorhebung::Operator;
    case Art::Markup:
      // The term of a term item is the first markup after its marker.
      if (eltern == Art::TermItem) {
        // The first Markup child alone decides: in "/ Wort: Text" the body Wort matches itself,
        // while the body Text is compared with Wort and gets no class.
        for (Knoten kind : vorfahren.back().kinder())
          if (kind.art() == Art::Markup)
            return kind.start() == k.start() && kind.laenge() == k.laenge()
                       ? std::optional(Hervorhebung::ListTerm)
                       : std::nullopt;
      }
      return std::nullopt;
    default: break;
  }
  if (ist_schluesselwort(a)) return Hervorhebung::Keyword;
  if (ist_operator(a)) return Hervorhebung::Operator;
  if (ist_satzzeichen(a)) return Hervorhebung::Punctuation;
  return std::nullopt;
}

}  // namespace typst_syntax
