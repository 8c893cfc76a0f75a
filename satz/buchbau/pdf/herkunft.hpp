#pragma once
// Where a line of a book's Typst source came from, so that what the engine refuses is named by
// the chapter file and line the author wrote it in, never by a line of the generated source.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "satz/buchbau/quelldatei.hpp"

namespace satz {

// A block's markup begins on `satzzeile` of the book's source and came from `zeile` of `datei`
// (both from 1). A raw Typst piece stands in the source line for line (`woertlich`).
struct Herkunftszeile {
  std::size_t satzzeile = 0;
  std::string datei;
  std::size_t zeile = 0;
  bool woertlich = false;
  bool operator==(const Herkunftszeile&) const = default;
};

// In the order of `satzzeile`.
using Herkunft = std::vector<Herkunftszeile>;

// Each block's line in its file (from 1). The blocks come in the order of the text, so each is
// looked for after the one before: a raw HTML line knows its line; another block by a piece of
// its text as written (its first word, heading, path, first line of code or Typst); a block
// with no text of its own stands where the one before it does.
std::vector<std::size_t> blockzeilen(const Quelldatei& quelle);

// The file and line a line of the source came from: the block's that began last on or before
// it, inside a raw Typst piece the line itself; none for a line of the template before the
// first block.
struct Quellstelle {
  std::string datei;
  std::size_t zeile = 0;
};
std::optional<Quellstelle> herkunft_von(const Herkunft& herkunft, std::size_t satzzeile);

}  // namespace satz
