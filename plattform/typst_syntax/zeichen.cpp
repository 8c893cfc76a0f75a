#include "plattform/typst_syntax/zeichen.hpp"

#include <unicode/uchar.h>

#include "plattform/utf8/utf8.hpp"

namespace typst_syntax {

Utf8Zeichen zeichen_bei(std::string_view text, std::size_t position) {
  const auto z = utf8::lesen(text, position);
  return {z.wert, z.laenge};
}

char32_t zeichen_davor(std::string_view text, std::size_t position) {
  return position == 0 ? 0 : utf8::davor(text, position).wert;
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
