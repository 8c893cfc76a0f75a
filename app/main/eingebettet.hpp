#pragma once
// The texts and the image built into the program: the manual, the list of open-source
// components and the window's icon.
#include <string_view>

#include "plattform/oberflaeche/knoten.hpp"

namespace app {

// The manual in Markdown.
std::string_view handbuch_text();
// One component a line: name, blank, version, tab, licence.
std::string_view komponenten_text();
// The icon as PNG, 256 × 256.
oberflaeche::Bytes fenstersymbol_png();

}  // namespace app
