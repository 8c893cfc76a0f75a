#pragma once
// Typst function calls read as Markdown: images, figures, tables, quotes, footnotes, breaks
// and the boxes of the book template; the content of any other call flows into the text.
#include <cstddef>
#include <string>
#include <string_view>

#include "kern/typstquelle/absaetze.hpp"

namespace kern {

void typst_inline_zu_markdown(Lesestand& stand, const typst_syntax::Knoten& aufruf, std::size_t tiefe);

// The value of a string argument as written: quotes removed, \" and \\ decoded.
std::string typst_text_lesen(std::string_view quelle);

}  // namespace kern
