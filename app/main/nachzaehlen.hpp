#pragma once
// Words and characters of long texts, counted anew only where a text changed since its last
// count: a keystroke in a long chapter would otherwise have every place of the view that shows
// a figure walk the whole chapter again at each frame.
#include <cstddef>
#include <string_view>

#include "kern/lib/buch.hpp"

namespace app {

struct Zaehlstand {
  std::size_t woerter = 0;                // runs of non-White_Space, as kern::woerter_zaehlen
  std::size_t zeichen = 0;                // as kern::zeichen_zaehlen
  std::size_t zeichen_ohne_leerraum = 0;  // as kern::kapitel_zeichen
  bool operator==(const Zaehlstand&) const = default;
};

// The figures of a text kept under a name (one text per name): recounted over the lines that
// differ from the name's last text.
Zaehlstand gezaehlt(std::string_view name, std::string_view text);

// A chapter's figures; its words as kern::kapitel_woerter counts them (the prose of a Typst chapter).
Zaehlstand kapitel_gezaehlt(const kern::Kapitel& k);

}  // namespace app
