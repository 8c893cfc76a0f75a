#pragma once
// Raw HTML lines of a chapter. Five lines mark title matter and page breaks, and the print sets
// them; any other HTML line has no print form and is left out there, while the e-book takes it
// as XHTML when it stands on its own as well-formed XML.
#include <string_view>

namespace satz {

// One of "</div>", <div class="imprint">, <div class="half-title">, <div class="title-page">
// and <div class="page-break"></div>, exactly.
bool ist_titelei_html(std::string_view zeile);

// A trimmed line that is raw HTML: one of the five, a comment, or a line that opens with a tag
// ("<name", "</name" followed by a blank, "/" or ">") and ends with ">". "<https://…>" and
// "<T> steht für …" are text.
bool ist_html_zeile(std::string_view zeile);

// The line is a complete piece of XML content: its elements closed in order, attributes
// quoted and not repeated, entities only the five of XML or character references, comments
// closed, and no namespace prefix but xml: and epub: (the two a section declares).
bool html_wohlgeformt(std::string_view zeile);

}  // namespace satz
