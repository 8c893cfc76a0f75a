#pragma once
// Character steps over UTF-8 line text: the buffer moves and deletes whole code points only.
#include <cstddef>
#include <string>
#include <string_view>

namespace texteditor {

// The start of the character that holds byte i (i itself when it starts one).
std::size_t zeichenanfang(std::string_view text, std::size_t i);
std::size_t naechstes_zeichen(std::string_view text, std::size_t i);
std::size_t voriges_zeichen(std::string_view text, std::size_t i);
std::size_t zeichen_bis(std::string_view text, std::size_t bytes);
std::size_t bytes_fuer_zeichen(std::string_view text, std::size_t zeichen);

// Words are runs of letters, digits and "_"; white space and other characters each form
// classes of their own, so that word motions stop at punctuation.
enum class Zeichenklasse { Wort, Leer, Sonst };
Zeichenklasse zeichenklasse(std::string_view text, std::size_t i);

void utf8_anhaengen(std::string& ziel, char32_t zeichen);

}  // namespace texteditor
