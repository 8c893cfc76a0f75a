#pragma once
// Finding the sentences to rephrase around a place in a chapter, and converting between byte
// positions and (line, column).
#include <cstddef>
#include <string_view>
#include <utility>

namespace app {

struct Bytebereich {
  std::size_t von = 0, bis = 0;
  bool operator==(const Bytebereich&) const = default;
};

// The whole sentences of the paragraph that the range touches, trimmed of white space; may be
// empty (a cursor standing on a sentence boundary). A full stop after a single character, a
// number or a common abbreviation ends no sentence.
Bytebereich absatz_bereich(std::string_view text, std::size_t von, std::size_t bis);

// The line ends before the position and the bytes since the last of them.
std::pair<std::size_t, std::size_t> zeile_spalte(std::string_view text, std::size_t position);

// The position of (line, column): past the last line the text's length; a column beyond its
// line stops at the line's end.
std::size_t zeile_spalte_zu_byte(std::string_view text, std::size_t zeile, std::size_t spalte);

// Whether the range lies inside the text with both ends on character boundaries.
bool gueltiger_bereich(std::string_view text, std::size_t von, std::size_t bis);

}  // namespace app
