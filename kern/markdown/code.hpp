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

// The 0-based line of the fence that opens the code the text ends inside; none when it ends
// outside code.
std::optional<std::size_t> offener_codezaun(std::string_view text);

// The fence state carried from line to line: the one fence reader of every reader of chapter
// text (the window, the checks, the book). A fence opens with three or more backticks or tildes
// after at most three blanks (backticks only when its info string holds none) and closes with
// a line of the same character, at least as long, and nothing but blanks after it.
class Zaunstand {
 public:
  Zaunstand() = default;
  // Inside the fence of that character and length, as a reader that keeps its state per line
  // (the window's highlighter) resumes it.
  Zaunstand(char zeichen, std::size_t laenge) : zeichen_(zeichen), laenge_(laenge) {}

  // Whether the line is fenced code (its fence lines included); reads it into the state.
  bool im_code(std::string_view zeile);
  bool offen() const { return zeichen_ != 0; }
  char zeichen() const { return zeichen_; }
  std::size_t laenge() const { return laenge_; }
  // The shortest fence that closes the open one, if one is open.
  std::optional<std::string> schliessender_zaun() const;

 private:
  char zeichen_ = 0;  // 0 while no fence is open
  std::size_t laenge_ = 0;
};

// The code spans of one line or block text: a backtick followed by at least one character other
// than a backtick, up to the next backtick. At a backtick, the end of the span it opens (one
// past its closing backtick); none when it opens none.
std::optional<std::size_t> codespanne_ende(std::string_view text, std::size_t stelle);

// Calls `text` with each piece outside the code spans and `code` with each span, its backticks
// included, in text order; an unclosed backtick opens none.
template <typename T, typename C>
void codespannen_teilen(std::string_view zeile, T&& text, C&& code);

template <typename F>
void zeilen_mit_codestatus(std::string_view text, F&& f) {
  Zaunstand stand;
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

template <typename T, typename C>
void codespannen_teilen(std::string_view zeile, T&& text, C&& code) {
  std::size_t stelle = 0;
  for (std::size_t auf = zeile.find('`'); auf != std::string_view::npos; auf = zeile.find('`', auf + 1)) {
    const auto ende = codespanne_ende(zeile, auf);
    if (!ende) continue;
    text(zeile.substr(stelle, auf - stelle));
    code(zeile.substr(auf, *ende - auf));
    stelle = *ende;
    auf = *ende - 1;
  }
  text(zeile.substr(stelle));
}

}  // namespace kern
