#pragma once
// Small builders that several views of the window share: the hover hint under a button, digit
// grouping of counts, the two dividers, the section caption and the label-and-value row.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/shell/nachricht.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

// The button with a hint that shows below it, centred, while the pointer rests on it.
oberflaeche::Element<Nachricht> mit_hinweis(oberflaeche::Element<Nachricht> knopf, std::string hinweis);

// The count in decimal with groups of three digits from the right, each group after the first
// set off by U+202F (narrow no-break space): 1234567 gives "1 234 567".
std::string zahl_gruppiert(std::uint64_t n);

// A full-width line 1 high, and a full-height line 1 wide.
oberflaeche::Element<Nachricht> trennlinie();
oberflaeche::Element<Nachricht> trennlinie_senkrecht();

// A section caption in small capitals of the quiet text colour.
oberflaeche::Element<Nachricht> abschnitt_titel(std::string_view titel);

// A label at the left and its value at the right edge of the available width.
oberflaeche::Element<Nachricht> kennzahl_zeile(std::string bezeichnung, std::string wert);

}  // namespace app
