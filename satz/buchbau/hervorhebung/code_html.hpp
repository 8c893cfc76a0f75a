#pragma once
// Listings of the e-book as highlighted HTML: one span per token with a class for its kind,
// which the e-book stylesheet colours. The grammars are the highlighter's in the typesetting
// service; a language none of them knows stays plain.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/typst_dienst/hervorheben.hpp"

namespace satz {

// "&", "<", ">", the double quote and the apostrophe ("&#39;") as entities.
std::string code_maskieren(std::string_view text);

// A piece as a span of its class, or escaped alone without one.
std::string code_stueck_html(std::string_view stueck, std::optional<std::string_view> klasse);

// The grammar for a language text: trimmed, then among the extensions and then the names of
// the grammars, each search from the last grammar to the first ignoring ASCII case; the same
// once more in lower case.
std::optional<std::string> grammatik_finden(std::span<const typst_dienst::Grammatik> grammatiken,
                                            std::string_view sprache);

struct Listing {
  std::string code;
  std::string sprache;
};

// The content of one listing's code element. Never fails: without a grammar, or when the
// highlighter cannot be reached, the code comes back escaped with a line feed.
std::string code_html(std::string_view code, std::string_view sprache);

// The scope-name beginnings whose classes the e-book stylesheet colours, in the order they are
// tried.
std::vector<std::string_view> klassenanfaenge();

// Every listing of a chapter in one request to the highlighter.
std::vector<std::string> code_html_alle(std::span<const Listing> listings);

}  // namespace satz
