#pragma once
// The places the five style helpers point at in one line of running text.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kern {

// The helpers' keys by index, as the settings keep them.
inline constexpr std::array<std::string_view, 5> stilhelfer_schluessel{
    "gedankenstriche", "fuellformeln", "verbindungswoerter", "lange-saetze", "dreierreihen"};

// A copy of the same byte length with inline code, link targets and chapter references blanked.
std::string stil_maske(std::string_view text);

// Byte ranges [start, end) of the places helper `index` (0 to 4) marks in the text.
std::vector<std::pair<std::size_t, std::size_t>> stil_markierungen(std::size_t index, std::string_view text);

}  // namespace kern
