#pragma once
// One Mermaid diagram of the text preview, drawn from a result rendered beforehand: the view
// never renders, so a redraw costs the same with diagrams as without.
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/nachricht.hpp"
#include "plattform/oberflaeche/element.hpp"
#include "satz/mermaid/mermaid.hpp"

namespace app {

// The SVG text or the renderer's failure text ("Mermaid: …").
using DiagrammErgebnis = std::expected<satz::Svg, std::string>;

// The width the diagram is drawn at: 0.8 times the width of the root <svg> element, or 512 when
// that element declares none, or one that is not a finite positive number.
float diagramm_breite(std::string_view svg);

// The diagram in a white card, its failure text over its source, or a placeholder while the
// result is absent.
oberflaeche::Element<Nachricht> mermaid_block(std::string_view quelle, const std::optional<DiagrammErgebnis>& ergebnis);

}  // namespace app
