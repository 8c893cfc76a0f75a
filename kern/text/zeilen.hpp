#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kern {

// The lines of a text: split at "\n", a "\r" right before it dropped; a final "\n" starts no
// further line and an empty text has none. The views point into the text.
std::vector<std::string_view> zeilen_teilen(std::string_view text);

// The number of "\n" in the text, counted sixteen bytes at a time.
std::size_t zeilenumbrueche(std::string_view text);

// The first n characters (Unicode scalar values) of a text; the whole text when it is shorter.
std::string text_normalisieren(std::string_view text, std::size_t n);

}  // namespace kern
