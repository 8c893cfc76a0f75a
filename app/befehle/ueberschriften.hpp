#pragma once
// The headings of one chapter, as the palette lists them.
#include <cstddef>
#include <string>
#include <vector>

#include "kern/lib/buch.hpp"

namespace app {

struct KapitelUeberschrift {
  std::string titel;
  std::size_t zeile;  // counted from 0
};

// Markdown headings outside fenced code, in text order; none for a Typst chapter.
std::vector<KapitelUeberschrift> kapitel_ueberschriften(const kern::Kapitel& kapitel);

}  // namespace app
