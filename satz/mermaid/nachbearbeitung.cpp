/*
 * Rewrites a drawn SVG as plain text, by searching for patterns and without parsing the XML. Font
 * names are always exchanged; with grey wanted, farben_grau then converts the hex colours and
 * funktionen_grau the rgb and hsl calls, both through grauwert, so equal colours become equal
 * greys in either notation. Whatever does not parse as a colour is copied unchanged.
 */
#include "satz/mermaid/nachbearbeitung.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "kern/text/ascii.hpp"
#include "kern/text/unicode.hpp"

namespace satz {

namespace {

// The renderer's default family in one quoting form becomes four families in the same form.
void schrift_ersetzen(std::string& svg, std::string_view auf, std::string_view zu) {
  // The quoting is part of the search text and is repeated around each new name, so a list inside
  // an attribute never gains a quote that would end the attribute early.
  const std::string alt = fmt::format("{}trebuchet ms{}", auf, zu);
  std::string neu;
  for (std::string_view name : {"Liberation Sans", "Arial", "Noto Sans", "DejaVu Sans"}) {
    if (!neu.empty()) neu += ", ";
    neu += fmt::format("{}{}{}", auf, name, zu);
  }
  std::string aus;
  std::size_t stelle = 0;
  for (std::size_t treffer; (treffer = svg.find(alt, stelle)) != std::string::npos; stelle = treffer + alt.size()) {
    aus.append(svg, stelle, treffer - stelle);
    aus += neu;
  }
  aus.append(svg, stelle);
  svg = std::move(aus);
}

// A word boundary after the digits: what follows is no word character (or nothing).
bool wortgrenze(std::string_view text, std::size_t stelle) {
  if (stelle >= text.size()) return true;
  kern::Zeichen z = kern::zeichen_lesen(text, stelle);
  return !(kern::ist_alphanumerisch(z.wert) || z.wert == '_');
}

// All three channels get the same two digits: #3a7bd5 is 58, 123, 213, which weighs to 113.8,
// rounds to 114 and gives #727272.
std::string grau(std::array<int, 3> rgb) {
  return fmt::format("#{0:02X}{0:02X}{0:02X}", grauwert(float(rgb[0]), float(rgb[1]), float(rgb[2])));
}

// "#rrggbb" and "#rgb" that end at a word boundary; longer runs of digits stay.
std::string farben_grau(std::string_view svg) {
  std::string aus;
  aus.reserve(svg.size());
  std::size_t stelle = 0;
  while (stelle < svg.size()) {
    std::size_t raute = svg.find('#', stelle);
    if (raute == std::string_view::npos) break;
    aus.append(svg.substr(stelle, raute + 1 - stelle));
    // Counting stops at seven digits, enough to tell that a run is too long for either form.
    std::size_t lauf = 0;
    while (raute + 1 + lauf < svg.size() && lauf < 7 && kern::hex_ziffer(svg[raute + 1 + lauf]) >= 0) ++lauf;
    const char* z = svg.data() + raute + 1;
    std::optional<std::array<int, 3>> rgb;
    if (lauf == 6 && wortgrenze(svg, raute + 7)) {
      auto paar = [&](int i) { return kern::hex_ziffer(z[i]) * 16 + kern::hex_ziffer(z[i + 1]); };
      rgb = {{paar(0), paar(2), paar(4)}};
    } else if (lauf == 3 && wortgrenze(svg, raute + 4)) {
      // Times 17 doubles a hex digit: 8 becomes 0x88, which is 136, and f becomes 255.
      rgb = {{kern::hex_ziffer(z[0]) * 17, kern::hex_ziffer(z[1]) * 17, kern::hex_ziffer(z[2]) * 17}};
    }
    if (rgb) {
      // The "#" was already copied with the text before it, and grau brings its own.
      aus.pop_back();
      aus += grau(*rgb);
      stelle = raute + 1 + lauf;
    } else {
      stelle = raute + 1;
    }
  }
  aus.append(svg.substr(std::min(stelle, svg.size())));
  return aus;
}

struct Funktionsfarbe {
  std::string_view name;
  bool hsl;
};
// The opening parenthesis belongs to the name, so "rgb(" does not match inside "rgba(" and the
// order of the entries does not matter.
constexpr std::array<Funktionsfarbe, 4> funktionen = {{{"rgba(", false}, {"rgb(", false}, {"hsla(", true}, {"hsl(", true}}};

// The numbers of a colour function, a percent sign kept as a flag.
struct Zahl {
  float wert;
  bool prozent;
};

// Reads both the comma and the blank-and-slash notation. Anything that does not start a number,
// such as a nested var(), gives no result, as does a count other than three or four.
std::optional<std::vector<Zahl>> zahlen_lesen(std::string_view innen) {
  std::vector<Zahl> zahlen;
  std::size_t i = 0;
  while (i < innen.size()) {
    char c = innen[i];
    if (c == ' ' || c == ',' || c == '/' || c == '\t') {
      ++i;
      continue;
    }
    float wert = 0;
    auto [ende, fehler] = std::from_chars(innen.data() + i, innen.data() + innen.size(), wert);
    if (fehler != std::errc{}) return std::nullopt;
    i = static_cast<std::size_t>(ende - innen.data());
    bool prozent = i < innen.size() && innen[i] == '%';
    if (prozent) ++i;
    while (i < innen.size() && std::isalpha(static_cast<unsigned char>(innen[i]))) ++i;  // "deg"
    zahlen.push_back({wert, prozent});
  }
  if (zahlen.size() < 3 || zahlen.size() > 4) return std::nullopt;
  return zahlen;
}

// The hue may be any angle: the double fmod brings -30 to 330. For hue 120 with s = 1 and l = 0.5,
// k is 4, 0 and 8 for red, green and blue, which gives 0, 255, 0 and later the grey 150.
std::array<float, 3> hsl_rgb(float h, float s, float l) {
  h = std::fmod(std::fmod(h, 360.0f) + 360.0f, 360.0f) / 360.0f;
  auto kanal = [&](float n) {
    float k = std::fmod(n + h * 12.0f, 12.0f);
    float a = s * std::min(l, 1.0f - l);
    return 255.0f * (l - a * std::max(-1.0f, std::min({k - 3.0f, 9.0f - k, 1.0f})));
  };
  return {kanal(0), kanal(8), kanal(4)};
}

std::optional<std::string> funktion_grau(const std::vector<Zahl>& z, bool hsl, std::string_view alpha) {
  std::array<float, 3> rgb;
  if (hsl) {
    rgb = hsl_rgb(z[0].wert, std::clamp(z[1].wert / 100.0f, 0.0f, 1.0f), std::clamp(z[2].wert / 100.0f, 0.0f, 1.0f));
  } else {
    // A percentage is scaled to 255, so 100% counts as 255; for hsl the flag is not looked at.
    for (int k = 0; k < 3; ++k) rgb[k] = z[k].prozent ? z[k].wert * 2.55f : z[k].wert;
  }
  int y = grauwert(rgb[0], rgb[1], rgb[2]);
  // The count of numbers picks the form, not the name that was read: hsl with an alpha comes out
  // as rgba, and rgba with three numbers as rgb.
  if (z.size() == 4) return fmt::format("rgba({0}, {0}, {0}, {1})", y, alpha);
  return fmt::format("rgb({0}, {0}, {0})", y);
}

// The alpha as written: the text after the last separator.
std::string_view alpha_text(std::string_view innen) {
  auto stelle = innen.find_last_of(",/ ");
  return kern::trimmen(stelle == std::string_view::npos ? innen : innen.substr(stelle + 1));
}

std::string funktionen_grau(std::string_view svg) {
  std::string aus;
  std::size_t stelle = 0;
  while (stelle < svg.size()) {
    std::size_t naechste = std::string_view::npos;
    const Funktionsfarbe* gefunden = nullptr;
    // Picks the match nearest to stelle among the four names, so the text is rewritten strictly
    // from left to right.
    for (const auto& f : funktionen) {
      std::size_t t = svg.find(f.name, stelle);
      if (t < naechste) {
        naechste = t;
        gefunden = &f;
      }
    }
    if (!gefunden) break;
    std::size_t auf = naechste + gefunden->name.size();
    std::size_t zu = svg.find(')', auf);
    aus.append(svg.substr(stelle, naechste - stelle));
    auto zahlen = zu == std::string_view::npos ? std::nullopt : zahlen_lesen(svg.substr(auf, zu - auf));
    auto grau_text = zahlen ? funktion_grau(*zahlen, gefunden->hsl, alpha_text(svg.substr(auf, zu - auf))) : std::nullopt;
    if (grau_text) {
      aus += *grau_text;
      stelle = zu + 1;
    } else {
      // Only the name is copied and the search resumes just behind it, so a colour call nested in
      // the parentheses is still found.
      aus.append(gefunden->name);
      stelle = auf;
    }
  }
  aus.append(svg.substr(std::min(stelle, svg.size())));
  return aus;
}

}  // namespace

// The weights add up to 1, so white stays 255. The clamp is needed because colour functions may
// carry values beyond the range, such as 120%.
int grauwert(float rot, float gruen, float blau) {
  float y = rot * 0.299f + gruen * 0.587f;
  y = y + blau * 0.114f;
  return static_cast<int>(std::clamp(std::round(y), 0.0f, 255.0f));
}

std::string mermaid_nachbearbeiten(std::string svg, bool grau_gewuenscht) {
  schrift_ersetzen(svg, "&quot;", "&quot;");
  schrift_ersetzen(svg, "\"", "\"");
  schrift_ersetzen(svg, "'", "'");
  return grau_gewuenscht ? funktionen_grau(farben_grau(svg)) : svg;
}

}  // namespace satz
