#pragma once
// The renderer's SVG made fit for the print: its default font replaced by fonts of the
// typesetter's world, and in grey every colour turned into its grey.
#include <string>
#include <string_view>

namespace satz {

// "trebuchet ms" in its three quoting forms becomes four families in the same form; in grey,
// "#rgb" and "#rrggbb" at a word boundary and the rgb(), rgba(), hsl() and hsla() notations
// become their grey (0.299, 0.587, 0.114). Longer runs of hex digits and colour names stay.
std::string mermaid_nachbearbeiten(std::string svg, bool grau);

// The grey of a colour, 0 to 255: the weighted sum in single precision, rounded half away from zero.
int grauwert(float rot, float gruen, float blau);

}  // namespace satz
