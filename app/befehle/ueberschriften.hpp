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

// In text order: Markdown headings outside fenced code, or the top-level headings of a Typst
// chapter.
std::vector<KapitelUeberschrift> kapitel_ueberschriften(const kern::Kapitel& kapitel);

}  // namespace app
