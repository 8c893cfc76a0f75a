#pragma once
// The structure of Typst text: its top-level headings, raw blocks and the source between them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kern {

// One heading of a text (the Markdown heading list yields the same record).
struct Gliederungspunkt {
  std::string text;       // the source after the marker, trimmed, label included
  std::size_t ebene;      // the number of '=' of the marker
  std::size_t zeile;      // 0-based line of the heading's start
  std::size_t position;   // byte offset of the first '='
  bool operator==(const Gliederungspunkt&) const = default;
};

// One top-level piece of a Typst text; the pieces of a text tile it in order.
struct TypstStueck {
  struct Ueberschrift {
    std::string titel;
    std::optional<std::string> label;
    std::size_t ebene;
    std::size_t start;
    std::size_t ende;  // past the heading, or past a label after it on the same line
    bool operator==(const Ueberschrift&) const = default;
  };
  struct Code {
    std::string sprache;
    std::string code;
    std::size_t start;
    std::size_t ende;
    bool operator==(const Code&) const = default;
  };
  struct Quelle {
    std::size_t start;
    std::size_t ende;
    bool operator==(const Quelle&) const = default;
  };
  std::variant<Ueberschrift, Code, Quelle> wert;
  bool operator==(const TypstStueck&) const = default;
};

std::vector<TypstStueck> typst_gliedern(std::string_view text);

// Every top-level heading, of any level, in source order.
std::vector<Gliederungspunkt> typst_kapitel_teilen(std::string_view text);

struct Rohblock {
  std::string sprache;
  std::string code;  // empty, or ending with "\n"
  bool operator==(const Rohblock&) const = default;
};

// The source of one raw block, starting with its backticks.
Rohblock rohblock_lesen(std::string_view quelle);

}  // namespace kern
