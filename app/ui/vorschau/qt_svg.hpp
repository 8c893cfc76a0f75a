#pragma once
// A diagram's SVG as Qt's SVG reader (SVG Tiny 1.2) draws it. Over the reduction to SVG 1.1 that
// the e-book uses, three things of the renderer's output go wrong there: a tspan inside a tspan
// is refused, which drops the label; "stroke-dasharray: 0" draws no line at all; and a marker,
// unknown to it, is drawn in place at the top left corner. Label rows placed in em are set in
// pixels, which is all the reader honours.
#include <string>
#include <string_view>

namespace app {

std::string svg_fuer_qt(std::string_view svg);

}  // namespace app
