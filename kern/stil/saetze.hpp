#pragma once
// Sentences of German running text, with abbreviations, initials and ordinals kept inside.
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace kern {

// The sentences in order, each trimmed; views into the text.
std::vector<std::string_view> saetze_teilen(std::string_view text);

// The byte ranges [start, end) of the sentences within the text.
std::vector<std::pair<std::size_t, std::size_t>> satzbereiche(std::string_view text);

}  // namespace kern
