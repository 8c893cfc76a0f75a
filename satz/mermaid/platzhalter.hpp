#pragma once
// What stands in the print for a diagram that could not be drawn: a dashed box with a title
// and the reason.
#include <string>
#include <string_view>

namespace satz {

// One line of SVG, 640 × 64, titled "Diagramm fehlerhaft"; the reason cut to 110 characters.
std::string diagramm_platzhalter(std::string_view fehler);

}  // namespace satz
