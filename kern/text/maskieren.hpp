#pragma once
// Escaping author text for the typesetter and for XHTML. Every writer of Typst source quotes
// text with typst_zeichenkette, so no character of a chapter can act as Typst syntax; every
// writer of XHTML or SVG text escapes with xml_maskieren.
#include <string>
#include <string_view>

namespace kern {

// A Typst string literal: the text in double quotes, with the double quote and the backslash
// escaped by a backslash and every carriage return dropped (line feeds stay).
std::string typst_zeichenkette(std::string_view text);
void typst_zeichenkette_anhaengen(std::string& ziel, std::string_view text);

// XHTML text: "&", "<" and ">" as entities; quotes stay.
std::string text_maskieren(std::string_view text);

// XHTML text and attribute values: also the double quote and the apostrophe.
std::string xml_maskieren(std::string_view text);
void xml_maskieren_anhaengen(std::string& ziel, std::string_view text);

}  // namespace kern
