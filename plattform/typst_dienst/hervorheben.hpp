#pragma once
// Listing highlighting through the service: the grammar list, and listings cut into pieces with
// the class each piece takes.
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/typst_dienst/dienst.hpp"

namespace typst_dienst {

// One grammar: its id, its display name and the file extensions it answers to.
struct Grammatik {
  std::string id;
  std::string name;
  std::vector<std::string> aliase;
};

std::expected<std::vector<Grammatik>, std::string> grammatiken_abfragen(Dienst& dienst);

struct Stueck {
  std::string text;
  int klasse = -1;  // index into the beginnings passed in, -1 for none
};

// One line's pieces in order; nothing when the grammar gave up on the line.
using Zeilenstuecke = std::optional<std::vector<Stueck>>;

struct Listingauftrag {
  std::string_view code;
  std::string_view grammatik;  // a grammar id
};

// A listing's lines as the highlighter splits it: every piece between line feeds, the one after
// the last too (empty after a final line feed). The views point into the code.
std::vector<std::string_view> listing_zeilen(std::string_view code);

// Every listing in one request; each is split at its line feeds and parsed with one state. A
// piece's class is the first scope-name beginning that its innermost matching scope starts with.
std::expected<std::vector<std::vector<Zeilenstuecke>>, std::string> listings_zerlegen(
    Dienst& dienst, std::span<const Listingauftrag> listings, std::span<const std::string_view> anfaenge);

}  // namespace typst_dienst
