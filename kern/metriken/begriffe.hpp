#pragma once
// How often given terms occur as whole words in the running text (fenced code left out).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kern {

// The lines outside fenced code, joined by line feeds and lower-cased.
std::string begriffstext(std::string_view text);

// Occurrences of the lower-cased term in the prepared text, as plain substrings that no
// letter or digit touches; occurrences never overlap.
std::uint64_t begriff_zaehlen(std::string_view begriffstext, std::string_view begriff);

// (lower-cased term, count) for every term that occurs, most frequent first, equal counts by
// term in byte order.
std::vector<std::pair<std::string, std::uint64_t>> begriffe_zaehlen(std::string_view text, std::span<const std::string_view> begriffe);

}  // namespace kern
