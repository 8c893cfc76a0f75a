#pragma once
// The Markdown headings of a text: "#" to "######" and a blank in the first column, outside code.
#include <cstddef>
#include <string>
#include <vector>

#include "kern/markdown/code.hpp"

namespace kern {

struct UeberschriftZeile {
  std::string titel;
  std::size_t ebene;
  std::size_t zeile;     // 0-based line index
  std::size_t position;  // byte offset of the heading line
  bool operator==(const UeberschriftZeile&) const = default;
};

std::vector<UeberschriftZeile> ueberschriften(std::vector<Textzeile> zeilen);

// The same as ueberschriften(zeilen_codestatus(text)), without holding every line.
std::vector<UeberschriftZeile> ueberschriften_im_text(std::string_view text);

}  // namespace kern
