#pragma once
// A drawn diagram as an SVG 1.1 document that e-book readers and checkers accept. The Mermaid
// renderer writes for browsers: ARIA roles of SVG 2, sizes in attributes where SVG 1.1 has none,
// rectangles sized later by script, attributes of its own. Each is taken out or set to what the
// renderer showed anyway; the drawing itself is unchanged.
#include <string>
#include <string_view>

namespace satz {

std::string svg_fuer_ebook(std::string_view svg);

}  // namespace satz
