#pragma once
// The e-book stylesheet: serif text, sans-serif headings in the accent colours, framed
// listings with coloured tokens, tables, figures, rubric headings, title matter. It depends on
// nothing of the book; the classes are the ones the XHTML sections carry.
#include <string>
#include <string_view>

namespace satz {

// The main rules filled with the fixed palette, then the rubric rules, then the code-token
// rules. No page rule.
std::string buch_css();

// The rules for quotes and boxes, which the build appends directly behind buch_css.
std::string_view zitat_kasten_css();

}  // namespace satz
