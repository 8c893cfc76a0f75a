#pragma once
// Raw HTML lines of a chapter. Five lines mark title matter and page breaks, and the print sets
// them; any other HTML line has no print form and is left out there, while the e-book takes it
// when it is XHTML a reader shows as it stands (epub/xhtml_inhalt.hpp).
#include <string_view>

namespace satz {

inline constexpr std::string_view seitenumbruch_html = R"(<div class="page-break"></div>)";

// One of "</div>", <div class="imprint">, <div class="half-title">, <div class="title-page">
// and <div class="page-break"></div>, exactly.
bool ist_titelei_html(std::string_view zeile);

// A trimmed line that is raw HTML: one of the five, or a line that begins with a tag, ends with
// ">" and holds nothing but tags, comments and blanks outside its elements. "<b>a</b> <i>b</i>"
// is HTML; "<kbd>Strg</kbd>+<kbd>S</kbd> zum Speichern", "<https://…>" and "<T> steht für
// <U>" are text. While a paragraph is open only a line that begins with a block element
// (p, div, table …) or a comment is HTML, so the words of an inline line stay in their paragraph.
bool ist_html_zeile(std::string_view zeile, bool absatz_offen);

}  // namespace satz
