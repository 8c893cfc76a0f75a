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

// Calls f with each line of the text (split at "\n", a "\r" before it or at the very end
// dropped), marked in or out of fenced code; the views point into the text.
template <typename F>
void zeilen_mit_codestatus(std::string_view text, F&& f);

std::vector<Textzeile> zeilen_codestatus(std::string_view text);

// The closed fenced blocks in text order; a block still open at the end is dropped.
std::vector<Zaunblock> codebloecke(std::string_view text);

// The fence line that closes the fenced code the text ends inside; none when it ends outside code.
std::optional<std::string> schliessender_codezaun(std::string_view text);

namespace detail {

// The fence state carried from line to line.
class Zaunstand {
 public:
  bool im_code(std::string_view zeile);
  // The shortest fence that closes the open one, if one is open.
  std::optional<std::string> schliessender_zaun() const;

 private:
  char zeichen_ = 0;  // 0 while no fence is open
  std::size_t laenge_ = 0;
};

}  // namespace detail

template <typename F>
void zeilen_mit_codestatus(std::string_view text, F&& f) {
  detail::Zaunstand stand;
  std::size_t anfang = 0;
  while (anfang < text.size()) {
    std::size_t ende = text.find('\n', anfang);
    const bool letzte = ende == std::string_view::npos;
    if (letzte) ende = text.size();
    std::string_view zeile = text.substr(anfang, ende - anfang);
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
    f(Textzeile{zeile, anfang, stand.im_code(zeile)});
    if (letzte) break;
    anfang = ende + 1;
  }
}

}  // namespace kern
