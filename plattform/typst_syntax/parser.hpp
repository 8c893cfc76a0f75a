#pragma once
// Parsing Typst text. Never fails: stretches that break the syntax become Error nodes.
// Offsets are 32-bit: texts are chapters, far below 4 GiB.
#include <string_view>

#include "plattform/typst_syntax/baum.hpp"

namespace typst_syntax {

// A whole text in markup mode (a chapter, a line of the editor); the root is a Markup node.
Syntaxbaum markup_parsen(std::string_view text);

// A text in code mode (the inside of an open code expression); the root is a Code node.
Syntaxbaum code_parsen(std::string_view text);

}  // namespace typst_syntax
