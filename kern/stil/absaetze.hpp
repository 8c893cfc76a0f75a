#pragma once
// The running-text paragraphs of a chapter, cleaned of inline Markdown.
#include <string>
#include <string_view>
#include <vector>

namespace kern {

// Paragraphs of running-text lines (quote markers dropped), ended by code, blank lines,
// headings, list items and tables; each cleaned with prosa_bereinigen, blank ones left out.
std::vector<std::string> fliesstext_absaetze(std::string_view kapiteltext);

}  // namespace kern
