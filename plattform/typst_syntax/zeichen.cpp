#include "plattform/typst_syntax/zeichen.hpp"

#include <unicode/uchar.h>

namespace typst_syntax {

Utf8Zeichen zeichen_bei(std::string_view text, std::size_t position) {
  const auto* b = reinterpret_cast<const unsigned char*>(text.data()) + position;
  const std::size_t rest = text.size() - position;
  const Utf8Zeichen ungueltig{0xFFFD, 1};
  if (b[0] < 0x80) return {b[0], 1};
  std::size_t laenge;
  char32_t wert;
  if ((b[0] & 0xE0) == 0xC0) { laenge = 2; wert = b[0] & 0x1F; }
  else if ((b[0] & 0xF0) == 0xE0) { laenge = 3; wert = b[0] & 0x0F; }
  else if ((b[0] & 0xF8) == 0xF0) { laenge = 4; wert = b[0] & 0x07; }
  else return ungueltig;
  if (rest < laenge) return ungueltig;
  for (std::size_t k = 1; k < laenge; ++k) {
    if ((b[k] & 0xC0) != 0x80) return ungueltig;
    wert = (wert << 6) | (b[k] & 0x3F);
  }
  return {wert, laenge};
}

char32_t zeichen_davor(std::string_view text, std::size_t position) {
  if (position == 0) return 0;
  std::size_t anfang = position - 1;
  while (anfang > 0 && position - anfang < 4 &&
         (static_cast<unsigned char>(text[anfang]) & 0xC0) == 0x80)
    --anfang;
  Utf8Zeichen z = zeichen_bei(text, anfang);
  return anfang + z.laenge == position ? z.wert : 0xFFFD;
}

std::size_t zeichenlaenge(std::string_view text, std::size_t position) {
  return zeichen_bei(text, position).laenge;
}

bool alphanumerisch(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  const auto u = static_cast<UChar32>(c);
  return u_hasBinaryProperty(u, UCHAR_ALPHABETIC) ||
         u_getIntPropertyValue(u, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool bezeichner_anfang(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_XID_START);
}

bool bezeichner_rest(char32_t c) {
  if (c < 0x80)
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '-';
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_XID_CONTINUE);
}

bool label_zeichen(char32_t c) { return bezeichner_rest(c) || c == ':' || c == '.'; }

}  // namespace typst_syntax
