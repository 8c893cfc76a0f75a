#pragma once
// Which chapter lines are running text, and paragraphs cleaned of inline Markdown.
#include <string>
#include <string_view>

namespace kern {

// False for headings, table rows, list items, image lines and lines opened by a dash and a
// blank; true for every other line (quote lines and empty lines included).
bool ist_fliesstext(std::string_view zeile);

// Inline code becomes "Code", a chapter reference "Kapitel"; link targets and the emphasis
// characters "*", "_", "[" are dropped.
std::string prosa_bereinigen(std::string_view absatz);

}  // namespace kern
