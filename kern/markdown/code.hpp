#pragma once
// Fenced code in Markdown: the fence line, the line classifier every reader of chapter text
// uses to skip code, and the closed code blocks with their languages.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kern {

struct Codezaun {
  char zeichen;           // '`' or '~'
  std::size_t laenge;     // at least 3
  std::string_view rest;  // everything after the run, untrimmed
};

struct Textzeile {
  std::string_view text;  // without its line ending
  std::size_t position;   // byte offset of the line in the whole text
  bool im_code;           // a fence line of a block or a line inside one
};

struct Zaunblock {
  std::string sprache;
  std::string info;
  std::string code;       // each line followed by "\n"
  std::size_t zeile;      // 0-based index of the opening fence line
  bool operator==(const Zaunblock&) const = default;
};

std::optional<Codezaun> codezaun_erkennen(std::string_view zeile);

// The lines of the text (split at "\n", a "\r" before it dropped), each marked in or out of
// fenced code. The views point into the text.
std::vector<Textzeile> zeilen_codestatus(std::string_view text);

// The closed fenced blocks in text order; a block still open at the end is dropped.
std::vector<Zaunblock> codebloecke(std::string_view text);

}  // namespace kern
