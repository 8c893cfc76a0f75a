#pragma once
// The back-cover text of a volume, klappentext.md: headline, paragraphs, boxes with bullet
// items, info blocks and footer lines, each text with its inline markup still in it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace satz {

struct Kasten {
  std::string titel;
  std::vector<std::string> punkte;
  bool operator==(const Kasten&) const = default;
};

struct Infoblock {
  std::string titel;
  std::vector<std::string> zeilen;
  bool operator==(const Infoblock&) const = default;
};

struct Klappentext {
  std::string dachzeile;
  std::string schlagzeile;
  std::vector<std::string> absaetze;
  std::vector<Kasten> kaesten;
  std::vector<Infoblock> infobloecke;
  std::vector<std::string> fusszeilen;
  bool operator==(const Klappentext&) const = default;
};

Klappentext klappentext_lesen(std::string_view text);

// Inline markup (**, *, _, `code`, <br>, backslash escapes) to Typst markup in which every run
// of plain text is a string literal. Reads from `position` (in characters) up to the closing
// delimiter, or to the end.
std::string klappentext_typst(const std::u32string& zeichen, std::size_t& position, std::optional<std::u32string_view> ende);
std::string klappentext_inhalt(std::string_view text);

bool ist_trennlinie(std::string_view zeile);

}  // namespace satz
