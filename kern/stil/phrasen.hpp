#pragma once
// Occurrences of fixed phrases (filler phrases, connectors) in lower-cased running text.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kern {

struct Phrasenzahl {
  std::string phrase;
  std::size_t anzahl = 0;

  bool operator==(const Phrasenzahl&) const = default;
};

// The phrases ordered by byte length, longest first; equal lengths keep their list order.
std::vector<std::string_view> laengste_zuerst(std::span<const std::string_view> phrasen);

// The occurrence [anfang, ende) stands as a word of its own: no letter or digit touches it,
// except after a phrase ending in "los" ("nahtlos" also counts in "nahtlosen").
bool phrase_steht_frei(std::string_view text, std::size_t anfang, std::size_t ende, std::string_view phrase);

// Most frequent first, equal counts by phrase in byte order.
void phrasen_sortieren(std::vector<Phrasenzahl>& zahlen);

// The counts of the phrases that occur in the lower-cased text; a phrase inside a longer one
// that was counted is not counted again.
std::vector<Phrasenzahl> phrasen_zaehlen(std::string_view text, std::span<const std::string_view> phrasen);

}  // namespace kern
