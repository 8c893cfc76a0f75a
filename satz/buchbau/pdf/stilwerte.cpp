/*
 * Turns the text fields of a style into Typst expressions, with a default for each field that is
 * unset or unreadable. Lookups go through stil_wert, and the typed readers on top of it give
 * numbers, switches, colours and font lists. The results are pieces of source text to be pasted
 * into markup, so numbers are written in a form that Typst can read.
 */
#include "satz/buchbau/pdf/stilwerte.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "kern/text/ascii.hpp"
#include "kern/text/maskieren.hpp"
#include "kern/text/unicode.hpp"

namespace satz {

namespace {

// A missing or broken pair counts as 0.
int hex_paar(std::string_view hex, std::size_t stelle) {
  if (stelle + 1 >= hex.size()) return 0;
  int hoch = kern::hex_ziffer(hex[stelle]), tief = kern::hex_ziffer(hex[stelle + 1]);
  return hoch < 0 || tief < 0 ? 0 : hoch * 16 + tief;
}

}  // namespace

// An element without a format gives the same empty text as a blank field, so the readers below
// need not tell the two apart.
std::string stil_wert(const Satzstil& stil, std::string_view element, std::string_view feld) {
  auto format = stil.formate.find(element);
  if (format == stil.formate.end()) return {};
  return std::string(kern::trimmen(format_wert(format->second, feld)));
}

// Only "ja" and "nein", in any case, decide; any other text, such as "true", leaves the default in
// force.
bool stil_schalter(const Satzstil& stil, std::string_view element, std::string_view feld, bool standard) {
  std::string wert = kern::klein(stil_wert(stil, element, feld));
  if (wert == "ja") return true;
  if (wert == "nein") return false;
  return standard;
}

// The default is handed back unchanged, so it must already be a Typst expression, not a bare hex
// value.
std::string stil_farbe(const Satzstil& stil, bool grau, std::string_view element, std::string_view feld,
                       std::string_view standard) {
  if (auto farbe = farbe_lesen(stil_wert(stil, element, feld), !grau)) return *farbe;
  return std::string(standard);
}

// Puts the style's comma-separated names in front of the array that `variable` names, which stays
// as the fallback. "Fira Sans, , Noto Sans" drops the blank name and, for `sans`, gives (("Fira
// Sans", "Noto Sans",) + sans). The comma before the bracket keeps a single name an array, without
// which the addition would fail.
std::string stil_schriften(const Satzstil& stil, std::string_view element, std::string_view variable) {
  std::string namen;
  std::string wert = stil_wert(stil, element, "schrift");
  std::string_view rest = wert;
  while (true) {
    auto komma = rest.find(',');
    std::string_view name = kern::trimmen(rest.substr(0, komma));
    if (!name.empty()) {
      if (!namen.empty()) namen += ", ";
      namen += kern::typst_zeichenkette(name);
    }
    if (komma == std::string_view::npos) break;
    rest.remove_prefix(komma + 1);
  }
  if (namen.empty()) return std::string(variable);
  return fmt::format("(({},) + {})", namen, variable);
}

// Gives a Typst function rather than a value: the style's colour is only the default of the
// parameter `farbe`, so a call may set another one.
std::string ueberschrift_stil(const Satzstil& stil, bool grau, std::string_view element, std::string_view farbe,
                              float groesse) {
  std::string c = stil_farbe(stil, grau, element, "textfarbe", farbe);
  std::string schriften = stil_schriften(stil, element, "sans");
  float s = stil_zahl(stil, element, "groesse", groesse);
  const char* gewicht = stil_schalter(stil, element, "fett", true) ? "bold" : "regular";
  const char* stil_art = stil_schalter(stil, element, "kursiv", false) ? "italic" : "normal";
  return fmt::format("(inhalt, farbe: {}) => text(font: {}, size: {}pt, fill: farbe, weight: {}, style: {}, hyphenate: false, inhalt)",
                     c, schriften, zahl_text(s), kern::typst_zeichenkette(gewicht), kern::typst_zeichenkette(stil_art));
}

std::string typst_farbe(std::string_view hex, bool grau) {
  if (!grau) return fmt::format("rgb({})", kern::typst_zeichenkette(hex));
  while (hex.starts_with('#')) hex.remove_prefix(1);
  const float r = float(hex_paar(hex, 0)), g = float(hex_paar(hex, 2)), b = float(hex_paar(hex, 4));
  // The weights add up to 1, so white stays 255. For ff8000 the sum is 0.299 * 255 + 0.587 * 128 =
  // 151.4, written as luma(151).
  float n = 0.299f * r + 0.587f * g;
  n = n + 0.114f * b;
  return fmt::format("luma({})", static_cast<int>(std::clamp(std::round(n), 0.0f, 255.0f)));
}

std::string zahl_text(float zahl) {
  char puffer[64];
  // Fixed notation without a precision writes the shortest digits that read back as the same
  // float, with a point in any locale and no exponent: 8.8f gives "8.8", not 8.80000019.
  auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, zahl, std::chars_format::fixed);
  if (fehler != std::errc{}) return "0";
  return std::string(puffer, ende);
}

float stil_zahl(const Satzstil& stil, std::string_view element, std::string_view feld, float standard) {
  return zahl_lesen(stil_wert(stil, element, feld)).value_or(standard);
}

std::string stil_laenge(const Satzstil& stil, std::string_view element, std::string_view feld, float standard) {
  return zahl_text(stil_zahl(stil, element, feld, standard)) + "pt";
}

std::string stil_strich(const Satzstil& stil, bool grau, std::string_view element, float breite,
                        std::string_view farbe) {
  float w = stil_zahl(stil, element, "rand_staerke", breite);
  // A width of zero or less means no line at all; the exact word "none" is what stil_seite looks
  // for.
  if (w <= 0) return "none";
  return fmt::format("{}pt + {}", zahl_text(w), stil_farbe(stil, grau, element, "rand", farbe));
}

std::string stil_seite(const Satzstil& stil, std::string_view element, std::string_view strich) {
  std::string seite = kern::klein(stil_wert(stil, element, "rand_seite"));
  if (seite == "keine") return "none";
  if (seite == "rundum") return std::string(strich);
  // Tested before the wrapping, so that a missing line stays a plain "none" and not a dictionary
  // with an empty side. Any value other than the two above, an unset one included, draws the left
  // side only: "2pt + luma(90)" becomes "(left: 2pt + luma(90))".
  if (strich == "none") return "none";
  return fmt::format("(left: {})", strich);
}

}  // namespace satz
