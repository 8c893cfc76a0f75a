#pragma once
// Cutting a chapter's Markdown (or the manual's) into the blocks of the text preview, in one pass
// over its lines and without a Markdown parser. Line numbers are 0-based indexes into the lines.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "plattform/texteditor/puffer.hpp"

namespace app {

namespace vorschau {

struct Ueberschrift {
  std::size_t ebene, zeile;
  std::string text;
  bool operator==(const Ueberschrift&) const = default;
};
struct Code {
  std::size_t von, bis;
  std::string codesprache;
  std::vector<std::string> zeilen;
  bool operator==(const Code&) const = default;
};
struct Diagramm {
  std::size_t von, bis;
  std::string quelle, unterschrift;
  bool operator==(const Diagramm&) const = default;
};
struct Zitat {
  std::size_t von, bis;
  std::vector<std::string> zeilen;
  bool operator==(const Zitat&) const = default;
};
struct Absatz {
  std::size_t von, bis;
  std::string text;
  bool operator==(const Absatz&) const = default;
};
struct Listenpunkt {
  std::size_t tiefe, zeile;
  std::string marke, text;
  bool operator==(const Listenpunkt&) const = default;
};
struct Bild {
  std::size_t zeile;
  std::string pfad, unterschrift;
  bool operator==(const Bild&) const = default;
};
struct Tabelle {
  std::size_t von, bis;
  std::vector<std::vector<std::string>> zeilen;
  bool operator==(const Tabelle&) const = default;
};
struct Seitenumbruch {
  std::size_t zeile;
  bool operator==(const Seitenumbruch&) const = default;
};

}  // namespace vorschau

using VorschauBlock = std::variant<vorschau::Ueberschrift, vorschau::Code, vorschau::Diagramm, vorschau::Zitat,
                                   vorschau::Absatz, vorschau::Listenpunkt, vorschau::Bild, vorschau::Tabelle,
                                   vorschau::Seitenumbruch>;

std::vector<VorschauBlock> vorschau_bloecke(std::string_view text);

// A block as the text view keeps it from one build to the next: one that did not change is
// shared, not copied.
using GeteilterBlock = std::shared_ptr<const VorschauBlock>;
std::vector<GeteilterBlock> geteilt(std::vector<VorschauBlock> bloecke);

// The blocks of the lines last cut, kept with where each block's reading began and the line
// after it, so that the next cut reads again only around the lines an edit changed: a long
// chapter costs a keystroke only the blocks near it. Lines are told apart by their version
// numbers, which change with their text.
struct Zerlegung {
  std::vector<std::uint64_t> fassungen;
  std::vector<GeteilterBlock> bloecke;
  std::vector<std::size_t> anfaenge, enden;
};

// Cuts the lines anew: blocks read wholly before the first changed line stay, and once the
// reading meets a block that began on an unchanged line after the last changed one, that block
// and all after it stay too, moved by the lines the edit added or took away.
void zerlegung_fortschreiben(Zerlegung& z, const std::vector<std::string_view>& zeilen,
                             const std::vector<std::uint64_t>& fassungen);
// The same over the lines of the editor's buffer and their versions.
void zerlegung_fortschreiben(Zerlegung& z, const texteditor::Puffer& puffer);

}  // namespace app
