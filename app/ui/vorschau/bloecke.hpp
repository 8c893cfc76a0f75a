#pragma once
// Cutting a chapter's Markdown (or the manual's) into the blocks of the text preview, in one pass
// over its lines and without a Markdown parser. Line numbers are 0-based indexes into the lines.
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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

}  // namespace app
