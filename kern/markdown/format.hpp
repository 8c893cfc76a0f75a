#pragma once
// Which format a part or chapter file is written in.
#include <string_view>

namespace kern {

// Typst when the extension of the last path component is "typ" under ASCII case folding;
// a name without a '.' or with only a leading one has no extension and is Markdown.
bool ist_typst(std::string_view datei);

}  // namespace kern
