#pragma once
// The blocks of one chapter between its source and the outputs (print Typst, e-book XHTML).
// Every text is UTF-8 and keeps its inline markup; the writers handle that.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace satz {

namespace block {

// One raw HTML line, trimmed: title matter, a page break, or any other line (md/roh_html.hpp).
struct Html {
  std::string zeile;
  std::size_t nummer = 0;  // its line in the source, from 1
  bool operator==(const Html&) const = default;
};

// The lines of a paragraph, trimmed and joined by one blank; a hard break is "<br />".
struct Absatz {
  std::string text;
  bool operator==(const Absatz&) const = default;
};

struct Linie {
  bool operator==(const Linie&) const = default;
};

// A figure line: "![alt](pfad)" or "![alt](pfad "titel")".
struct Abbildung {
  std::string alt;
  std::string pfad;
  std::string titel = {};
  std::size_t nummer = 0;  // its line in the source, from 1
  bool operator==(const Abbildung&) const = default;
};

// Rows in source order, the first is the header; an alignment row stays an ordinary row.
struct Tabelle {
  std::vector<std::vector<std::string>> zeilen;
  bool operator==(const Tabelle&) const = default;
};

struct Ueberschrift {
  std::string text;
  std::string anker;
  std::optional<std::string> rubrik;
  std::uint8_t ebene = 1;
  bool operator==(const Ueberschrift&) const = default;
};

// A numbered list starts at the number its first item was written with.
struct ListeAnfang {
  bool nummeriert = false;
  std::uint32_t start = 1;
  bool operator==(const ListeAnfang&) const = default;
};

struct ListeEnde {
  bool nummeriert = false;
  bool operator==(const ListeEnde&) const = default;
};

struct Listenpunkt {
  std::string text;
  bool operator==(const Listenpunkt&) const = default;
};

// The trimmed rest of the opening fence, and the raw lines joined by "\n" without a final break.
struct Codeblock {
  std::string info;
  std::string code;
  bool operator==(const Codeblock&) const = default;
};

struct Diagramm {
  std::string quelle;
  std::string unterschrift;
  bool operator==(const Diagramm&) const = default;
};

struct Zitat {
  std::string text;
  bool operator==(const Zitat&) const = default;
};

struct KastenAnfang {
  std::string art;
  std::string titel;
  bool operator==(const KastenAnfang&) const = default;
};

// A box's end; a box still open at a heading of level 1 or 2 ends there, and `vor_zeile` is that
// heading's line (from 1), so the build can name it. 0 for a box its own ":::" closes.
struct KastenEnde {
  std::size_t vor_zeile = 0;
  bool operator==(const KastenEnde&) const = default;
};

// A raw piece of Typst source from a Typst chapter.
struct Typst {
  std::string quelle;
  bool operator==(const Typst&) const = default;
};

}  // namespace block

using Satzblock = std::variant<block::Html, block::Absatz, block::Linie, block::Abbildung, block::Tabelle,
                               block::Ueberschrift, block::ListeAnfang, block::ListeEnde, block::Listenpunkt,
                               block::Codeblock, block::Diagramm, block::Zitat, block::KastenAnfang,
                               block::KastenEnde, block::Typst>;

// One table-of-contents entry: a heading of level 1 or 2.
struct Inhaltseintrag {
  std::string titel;
  std::uint8_t ebene = 1;
  std::string anker;
  bool operator==(const Inhaltseintrag&) const = default;
};

struct BlockErgebnis {
  std::vector<Satzblock> bloecke;
  std::vector<Inhaltseintrag> inhalt;
  // Set for a Typst chapter: the book source wraps its Typst in a content block of its own.
  bool aus_typst = false;
  // The line (from 1) of a code fence that is never closed: its code runs to the end.
  std::optional<std::size_t> offener_zaun = {};
};

}  // namespace satz
