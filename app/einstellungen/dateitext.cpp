/*
 * Turns a settings record into JSON text. einstellungen_text walks EINSTELLUNGS_SCHLUESSEL and
 * lets std::visit choose the WertSchreiber overload for the field's type; strings go through
 * json_text and floats through f32_text. Floats are first split into digits and a decimal
 * exponent, so that the choice between plain and exponent form is made here and not by the
 * library.
 */
#include "app/einstellungen/dateitext.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "app/einstellungen/felder.hpp"
#include "kern/text/unicode.hpp"

namespace app {
namespace {

// The value is the first digit, the point, then the other digits, times ten to exponent: 316 is
// held as ziffern "316" and exponent 2.
struct Dezimal {
  bool negativ;
  std::string ziffern;  // without point, no leading zero unless the value is zero
  int exponent;         // of the first digit
};

// Scientific to_chars without a precision yields the shortest digits that read back exactly; the
// longest float text, such as -1.17549435e-38, has 15 characters and fits the buffer.
Dezimal kuerzeste_ziffern(float wert) {
  char puffer[32];
  auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific);
  std::string_view text(puffer, static_cast<std::size_t>(ende - puffer));
  Dezimal d{text.starts_with('-'), {}, 0};
  if (d.negativ) text.remove_prefix(1);
  auto e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.ziffern += c;
  // The exponent text carries a sign and at least two digits; atoi takes both, so "-07" becomes -7
  // and is later written without padding.
  d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  return d;
}

std::string einfach_schreiben(const Dezimal& d) {
  std::string ergebnis;
  if (d.exponent < 0) {
    // 0.05 has ziffern "5" and exponent -2, so one zero goes between the point and the digits.
    ergebnis = "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.ziffern;
  } else {
    auto ganz = static_cast<std::size_t>(d.exponent) + 1;
    std::string ziffern = d.ziffern;
    // 700 has ziffern "7" and exponent 2: ganz is 3, two zeros are appended, and the empty rest
    // becomes "0", giving "700.0". Without the padding substr(ganz) would throw.
    if (ziffern.size() < ganz) ziffern.append(ganz - ziffern.size(), '0');
    std::string rest = ziffern.substr(ganz);
    ergebnis = ziffern.substr(0, ganz) + "." + (rest.empty() ? "0" : rest);
  }
  return ergebnis;
}

std::string exponent_schreiben(const Dezimal& d) {
  std::string ergebnis(1, d.ziffern[0]);
  if (d.ziffern.size() > 1) ergebnis += "." + d.ziffern.substr(1);
  return ergebnis + fmt::format("e{}{}", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
}

void zeile(std::string& text, std::string_view name, std::string_view wert) {
  text += fmt::format("  {}: {}", json_text(name), wert);
}

struct WertSchreiber {
  const Einstellungen& e;

  std::string operator()(bool Einstellungen::*feld) const { return e.*feld ? "true" : "false"; }
  std::string operator()(std::uint64_t Einstellungen::*feld) const { return std::to_string(e.*feld); }
  std::string operator()(std::string Einstellungen::*feld) const { return json_text(e.*feld); }
  // A value that is not finite would be written as null, which the reader refuses, and the
  // whole file would fall back to the defaults: such a field is written with its default.
  std::string operator()(float Einstellungen::*feld) const {
    float wert = e.*feld;
    return f32_text(std::isfinite(wert) ? wert : einstellungen_standard().*feld);
  }
  std::string operator()(std::vector<std::string> Einstellungen::*feld) const {
    const auto& liste = e.*feld;
    if (liste.empty()) return "[]";
    std::string text = "[\n";
    for (std::size_t i = 0; i < liste.size(); ++i)
      text += "    " + json_text(liste[i]) + (i + 1 < liste.size() ? ",\n" : "\n");
    return text + "  ]";
  }
  std::string operator()(std::map<std::string, std::string> Einstellungen::*feld) const {
    const auto& karte = e.*feld;
    if (karte.empty()) return "{}";
    std::string text = "{\n";
    std::size_t i = 0;
    // std::map iterates in key order, so equal maps give equal text.
    for (const auto& [schluessel, wert] : karte)
      text += "    " + json_text(schluessel) + ": " + json_text(wert) + (++i < karte.size() ? ",\n" : "\n");
    return text + "  }";
  }
};

}  // namespace

std::string f32_text(float wert) {
  // Zero is handled apart because wert == 0.0f also holds for -0.0, and only signbit tells them
  // apart.
  if (wert == 0.0f) return std::signbit(wert) ? "-0.0" : "0.0";
  Dezimal d = kuerzeste_ziffern(wert);
  std::string text = (d.exponent >= -6 && d.exponent <= 12) ? einfach_schreiben(d) : exponent_schreiben(d);
  return d.negativ ? "-" + text : text;
}

std::string json_text(std::string_view text) {
  std::string ergebnis = "\"";
  for (std::size_t i = 0; i < text.size();) {
    kern::Zeichen z = kern::zeichen_lesen(text, i);
    i += z.laenge;
    switch (z.wert) {
      case U'"': ergebnis += "\\\""; break;
      case U'\\': ergebnis += "\\\\"; break;
      case U'\b': ergebnis += "\\b"; break;
      case U'\t': ergebnis += "\\t"; break;
      case U'\n': ergebnis += "\\n"; break;
      case U'\f': ergebnis += "\\f"; break;
      case U'\r': ergebnis += "\\r"; break;
      default:
        if (z.wert < 0x20) ergebnis += fmt::format("\\u{:04x}", static_cast<unsigned>(z.wert));
        else kern::zeichen_anhaengen(ergebnis, z.wert);
    }
  }
  return ergebnis + "\"";
}

std::string einstellungen_text(const Einstellungen& einstellungen) {
  std::string text = "{\n";
  for (std::size_t i = 0; i < EINSTELLUNGS_SCHLUESSEL.size(); ++i) {
    const auto& s = EINSTELLUNGS_SCHLUESSEL[i];
    zeile(text, s.name, std::visit(WertSchreiber{einstellungen}, s.feld));
    text += i + 1 < EINSTELLUNGS_SCHLUESSEL.size() ? ",\n" : "\n";
  }
  return text + "}";
}

}  // namespace app
