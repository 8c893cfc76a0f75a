#include "kern/io/yaml_skalar.hpp"

#include <algorithm>
#include <array>

namespace kern {

namespace {

bool ist_ziffer(char c) { return c >= '0' && c <= '9'; }

// Removes the longest head of `text` made of characters that `passt` accepts; says how many.
template <typename Passt>
std::size_t abtrennen(std::string_view& text, Passt passt) {
  const auto ende = std::ranges::find_if_not(text, passt);
  const auto anzahl = static_cast<std::size_t>(ende - text.begin());
  text.remove_prefix(anzahl);
  return anzahl;
}

bool ist_wort(std::string_view text) {
  // "=" (the value key) and "<<" (the merge key) are types of their own, which some readers refuse.
  static constexpr std::array<std::string_view, 31> woerter{
      "~",  "null", "Null", "NULL", "y",    "Y",    "yes",  "Yes",   "YES",   "n",   "N",
      "no", "No",   "NO",   "true", "True", "TRUE", "false", "False", "FALSE", "on",  "On",
      "ON", "off",  "Off",  "OFF",  ".nan", ".NaN", ".NAN",  "=",     "<<"};
  return std::ranges::find(woerter, text) != woerter.end();
}

// 0x…, 0o…, 0b… with at least one digit of the base or "_".
bool ist_basiszahl(std::string_view text) {
  if (text.size() < 3 || text[0] != '0') return false;
  std::string_view ziffern;
  switch (text[1]) {
    case 'x': ziffern = "0123456789abcdefABCDEF_"; break;
    case 'o': ziffern = "01234567_"; break;
    case 'b': ziffern = "01_"; break;
    default: return false;
  }
  return text.find_first_not_of(ziffern, 2) == std::string_view::npos;
}

// [eE][-+]?[0-9]+ and nothing after it.
bool ist_exponent(std::string_view rest) {
  if (rest.empty() || (rest[0] != 'e' && rest[0] != 'E')) return false;
  rest.remove_prefix(1);
  if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) rest.remove_prefix(1);
  return abtrennen(rest, ist_ziffer) > 0 && rest.empty();
}

// (:[0-5]?[0-9])* and nothing after it.
bool ist_sexagesimal(std::string_view rest) {
  while (!rest.empty()) {
    if (rest[0] != ':') return false;
    rest.remove_prefix(1);
    const char erste = rest.empty() ? '\0' : rest[0];
    const std::size_t ziffern = abtrennen(rest, ist_ziffer);
    if (ziffern == 0 || ziffern > 2 || (ziffern == 2 && erste > '5')) return false;
  }
  return true;
}

// A signed decimal number: integer, sexagesimal, float with or without exponent, infinity.
bool ist_dezimalzahl(std::string_view text) {
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  if (text == ".inf" || text == ".Inf" || text == ".INF") return true;
  const bool ganz = !text.empty() && ist_ziffer(text[0]);
  if (ganz) abtrennen(text, [](char c) { return ist_ziffer(c) || c == '_'; });
  if (text.empty()) return ganz;
  if (text[0] == ':') return ganz && ist_sexagesimal(text);
  if (text[0] == '.') {
    text.remove_prefix(1);
    abtrennen(text, [](char c) { return ist_ziffer(c) || c == '_'; });
    return text.empty() || ist_exponent(text);
  }
  return ganz && ist_exponent(text);
}

// A date or a time stamp opens with four digits, a '-' and a digit ("2025-03-01", "2025-3-1
// 10:00:00"); whatever follows, such a text is counted as typed.
bool ist_zeitangabe(std::string_view text) {
  return text.size() >= 6 && std::all_of(text.begin(), text.begin() + 4, ist_ziffer) && text[4] == '-' &&
         ist_ziffer(text[5]);
}

}  // namespace

bool sieht_getypt_aus(std::string_view text) {
  return ist_wort(text) || ist_basiszahl(text) || ist_dezimalzahl(text) || ist_zeitangabe(text);
}

}  // namespace kern
