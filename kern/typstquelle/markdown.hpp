#pragma once
// Typst text written as chapter Markdown.
#include <string>
#include <string_view>

namespace kern {

// The blocks of typst_absaetze as Markdown, ending with "\n".
std::string typst_zu_markdown(std::string_view text);

}  // namespace kern
