#pragma once
// Mermaid diagrams as SVG for the print and the e-book, drawn by the renderer in the
// typesetting service: a greyscale variant, fonts the typesetter has, no HTML labels, and one
// process-wide cache of results.
#include <cstddef>
#include <expected>
#include <memory>
#include <string>
#include <string_view>

namespace satz {

using Svg = std::shared_ptr<const std::string>;

// The SVG text, shared and immutable, or "Das Diagramm ist leer.", "Mermaid: …" or
// "Mermaid-Renderer ist abgestürzt.". Results are cached by the untrimmed source and the variant.
std::expected<Svg, std::string> mermaid_svg(std::string_view quelle, bool grau);

// "mermaid-{}.svg" with the diagram name: the file of a diagram outside the book's print world.
std::string mermaid_dateiname(std::string_view quelle);

// How many results the cache holds; it is emptied before an insertion once it holds 257.
std::size_t mermaid_zwischenspeicher_groesse();

}  // namespace satz
