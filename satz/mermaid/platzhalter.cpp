/*
 * Turns a failure reason into a small fixed SVG box. The reason is repaired as UTF-8, cut, freed
 * of control characters and masked for XML, in that order, before it is set under the title.
 */
#include "satz/mermaid/platzhalter.hpp"

#include <fmt/format.h>

#include "kern/text/maskieren.hpp"
#include "kern/text/unicode.hpp"

namespace satz {

namespace {

constexpr std::size_t hoechstens_zeichen = 110;

// XML allows no control characters but tab and line breaks; a reason may hold any.
std::string ohne_steuerzeichen(std::string_view text) {
  std::string aus(text);
  for (char& c : aus) {
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') c = ' ';
  }
  return aus;
}

// Counts with zeichen_lesen, so a multi-byte character is kept or dropped whole. The result points
// into text; platzhalter uses it within one expression, while the repaired copy still lives.
std::string_view erste_zeichen(std::string_view text, std::size_t n) {
  std::size_t stelle = 0;
  for (std::size_t i = 0; i < n && stelle < text.size(); ++i) stelle += kern::zeichen_lesen(text, stelle).laenge;
  return text.substr(0, stelle);
}

std::string platzhalter(std::string_view titel, std::string_view grund) {
  // Masking comes after the cut, or the cut could split an entity such as "&amp;". The title goes
  // in unmasked, so it must be plain text without markup characters.
  return fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"640\" height=\"64\" viewBox=\"0 0 640 64\">"
      "<rect x=\"1\" y=\"1\" width=\"638\" height=\"62\" fill=\"#FFFFFF\" stroke=\"#888888\" stroke-dasharray=\"6 4\"/>"
      "<text x=\"320\" y=\"28\" text-anchor=\"middle\" font-family=\"sans-serif\" font-size=\"15\" "
      "font-weight=\"bold\" fill=\"#444444\">{}</text>"
      "<text x=\"320\" y=\"48\" text-anchor=\"middle\" font-family=\"sans-serif\" font-size=\"12\" "
      "fill=\"#444444\">{}</text></svg>",
      titel, kern::text_maskieren(ohne_steuerzeichen(erste_zeichen(kern::utf8_bereinigen(grund), hoechstens_zeichen))));
}

}  // namespace

std::string diagramm_platzhalter(std::string_view fehler) { return platzhalter("Diagramm fehlerhaft", fehler); }

}  // namespace satz
