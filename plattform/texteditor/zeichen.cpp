#include "plattform/texteditor/zeichen.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace texteditor {

namespace {
bool ist_folgebyte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::size_t zeichenanfang(std::string_view text, std::size_t i) {
  if (i >= text.size()) return text.size();
  while (i > 0 && ist_folgebyte(text[i])) --i;
  return i;
}

std::size_t naechstes_zeichen(std::string_view text, std::size_t i) {
  if (i >= text.size()) return text.size();
  ++i;
  while (i < text.size() && ist_folgebyte(text[i])) ++i;
  return i;
}

std::size_t voriges_zeichen(std::string_view text, std::size_t i) {
  if (i == 0) return 0;
  return zeichenanfang(text, i - 1);
}

std::size_t zeichen_bis(std::string_view text, std::size_t bytes) {
  std::size_t anzahl = 0;
  for (std::size_t i = 0; i < bytes && i < text.size(); i = naechstes_zeichen(text, i)) ++anzahl;
  return anzahl;
}

std::size_t bytes_fuer_zeichen(std::string_view text, std::size_t zeichen) {
  std::size_t i = 0;
  for (; zeichen > 0 && i < text.size(); --zeichen) i = naechstes_zeichen(text, i);
  return i;
}

Zeichenklasse zeichenklasse(std::string_view text, std::size_t i) {
  UChar32 c = 0;
  auto pos = static_cast<std::int32_t>(i);
  U8_NEXT(reinterpret_cast<const std::uint8_t*>(text.data()), pos, static_cast<std::int32_t>(text.size()), c);
  if (c == '_' || (c >= 0 && u_isalnum(c))) return Zeichenklasse::Wort;
  if (c >= 0 && u_isUWhiteSpace(c)) return Zeichenklasse::Leer;
  return Zeichenklasse::Sonst;
}

void utf8_anhaengen(std::string& ziel, char32_t zeichen) {
  char puffer[4];
  std::int32_t laenge = 0;
  UBool fehler = false;
  U8_APPEND(reinterpret_cast<std::uint8_t*>(puffer), laenge, 4, static_cast<UChar32>(zeichen), fehler);
  if (!fehler) ziel.append(puffer, static_cast<std::size_t>(laenge));
}

}  // namespace texteditor
