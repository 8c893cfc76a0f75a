#pragma once
// The prose of Typst text: the running text a reader sees, apart from markup, code, comments,
// raw text and labels.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kern {

// Byte offsets, start inclusive, end exclusive, on character boundaries.
struct Prosabereich {
  std::size_t start;
  std::size_t ende;
  bool operator==(const Prosabereich&) const = default;
};

// Ascending, not overlapping; ranges that touch are merged.
std::vector<Prosabereich> prosa_bereiche(std::string_view text);

// The text with everything outside prose blanked, byte for byte; line breaks stay.
std::string typst_prosa(std::string_view text);

// The display title of a heading (with or without its marker): its prose words.
std::string ueberschrift_titel(std::string_view text);

struct TitelUndLabel {
  std::optional<std::string> label;
  std::string titel;
  bool operator==(const TitelUndLabel&) const = default;
};

// Title and label of a heading's text without its marker; a leading "kap:" leaves the label.
TitelUndLabel titel_und_label(std::string_view text);

}  // namespace kern
