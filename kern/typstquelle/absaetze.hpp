#pragma once
// Typst text read as Markdown-like blocks: headings, paragraphs, list items, code, figures,
// quotes, tables, boxes, breaks and rules, each with the source lines it comes from.
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kern/typstquelle/zeilen.hpp"
#include "plattform/typst_syntax/baum.hpp"

namespace kern {

// Line numbers are 0-based, counted at "\n"; texts are inline Markdown.
struct TypstBlock {
  struct Ueberschrift {
    std::string text;
    std::size_t ebene;
    std::size_t zeile;
    bool operator==(const Ueberschrift&) const = default;
  };
  struct Absatz {
    std::string text;
    std::size_t von_zeile;
    std::size_t bis_zeile;
    bool operator==(const Absatz&) const = default;
  };
  struct Listenpunkt {
    std::string text;
    std::size_t tiefe;
    std::size_t zeile;
    bool nummeriert;
    bool operator==(const Listenpunkt&) const = default;
  };
  struct Codeblock {
    std::string sprache;
    std::string code;
    std::size_t von_zeile;
    std::size_t bis_zeile;
    bool operator==(const Codeblock&) const = default;
  };
  struct Abbildung {
    std::string pfad;
    std::string alt;
    std::size_t zeile;
    bool operator==(const Abbildung&) const = default;
  };
  struct Zitat {
    std::string text;
    std::size_t von_zeile;
    std::size_t bis_zeile;
    bool operator==(const Zitat&) const = default;
  };
  struct Tabelle {
    std::vector<std::vector<std::string>> zeilen;  // the first row is the header row
    std::size_t von_zeile;
    std::size_t bis_zeile;
    bool operator==(const Tabelle&) const = default;
  };
  struct KastenAnfang {
    std::string art;
    std::string titel;
    std::size_t zeile;
    bool operator==(const KastenAnfang&) const = default;
  };
  struct KastenEnde {
    bool operator==(const KastenEnde&) const = default;
  };
  struct Seitenumbruch {
    std::size_t zeile;
    bool operator==(const Seitenumbruch&) const = default;
  };
  struct Linie {
    std::size_t zeile;
    bool operator==(const Linie&) const = default;
  };
  std::variant<Ueberschrift, Absatz, Listenpunkt, Codeblock, Abbildung, Zitat, Tabelle,
               KastenAnfang, KastenEnde, Seitenumbruch, Linie>
      wert;
  bool operator==(const TypstBlock&) const = default;
};

// The state of one reading: the source, the blocks so far and the open paragraph.
struct Lesestand {
  explicit Lesestand(std::string_view text) : quelle(text), zeilen(text) {}

  std::string_view quelle;
  Zeilenanfaenge zeilen;
  std::vector<TypstBlock> bloecke;
  std::string puffer;
  bool offen = false;
  std::size_t anfang = 0;  // first byte of the open paragraph
  std::size_t ende = 0;    // last byte that contributed to it

  std::size_t zeile(std::size_t offset) const { return zeilen.zeile(offset); }
  std::size_t letzte_zeile(const typst_syntax::Knoten& k) const;
  // Appends a piece of inline text that the node produced, opening a paragraph if needed.
  void stueck_anhaengen(std::string_view stueck, const typst_syntax::Knoten& k);
  void absatz_schliessen();
};

std::vector<TypstBlock> typst_absaetze(std::string_view text);

// Reads one node into the paragraph or the block list, at a list depth.
void typst_inline_lesen(Lesestand& stand, const typst_syntax::Knoten& k, std::size_t tiefe);

// The inline Markdown of a node; blocks it would make are dropped.
std::string knoten_als_markdown(Lesestand& stand, const typst_syntax::Knoten& k);

// Splits at white space and joins the words with single blanks.
std::string leerraum_verdichten(std::string_view text);

}  // namespace kern
