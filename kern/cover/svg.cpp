/*
 * Builds the front cover as one SVG string. Elements are painted in the order they are appended:
 * background, then the image with its tinted layer, then the texts, so changing the order would
 * hide something. Text positions and sizes are fractions of the cover width and height, which lets
 * the same layout serve any output size. Colours from the cover data pass through farbe_oder and
 * line contents through svg_maskieren before they enter the markup.
 */
#include "kern/cover/svg.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fmt/format.h>

#include "kern/cover/bild.hpp"
#include "kern/text/base64.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace {

std::string stellen(double wert, int n) {
  char puffer[64];
  std::snprintf(puffer, sizeof puffer, "%.*f", n, wert);
  return puffer;
}

// Compares ranges directly, since std::isxdigit is undefined for the negative char values that
// UTF-8 bytes can have.
bool ist_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::size_t laengstes_wort(std::string_view text) {
  std::size_t laengste = 0;
  woerter_durchlaufen(text, [&](std::string_view wort) { laengste = std::max(laengste, zeichen_zaehlen(wort)); });
  return laengste;
}

// Without a portal, or in the mode "vorderseite", the image fills the front alone. Otherwise it is
// laid over the whole wrap of back, spine and front, and only the front part is shown.
std::string hintergrund_bild(const CoverDaten& d, const Portal* portal, std::uint32_t seiten, float W, float H,
                             std::string_view uri, std::string_view hg) {
  if (!portal || d.bild_modus == "vorderseite") return bild_element(d, uri, hg, W, H);
  const float b = portal->druck_format_mm.first, h = portal->druck_format_mm.second;
  const float S = static_cast<float>(seiten) * portal->ruecken_mm_pro_seite, B = portal->beschnitt_mm;
  // With b = 190, h = 270, a bleed of 3 and 200 pages at 0.0575 the spine is 11.5, so the wrap is
  // 397.5 × 276.
  const float Wg = 2 * b + S + 2 * B, Hg = h + 2 * B;
  // The view starts behind bleed, back and spine and is one front plus one bleed wide. In the
  // example it starts at 204.5 with width 193 and ends at 397.5, the right edge of the wrap.
  return fmt::format(
      R"(<svg x="0" y="0" width="{}" height="{}" viewBox="{} 0 {} {}" preserveAspectRatio="xMidYMid slice">{}</svg>)",
      zahl_kurz(W), zahl_kurz(H), stellen(B + b + S, 2), stellen(b + B, 2), stellen(Hg, 2), bild_element(d, uri, hg, Wg, Hg));
}

// The characters XML 1.0 allows in a document; a control character from a text field would
// make the cover SVG ill-formed, and every renderer refuses it then.
bool xml_zeichen(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

std::string zahl_kurz(float wert) { return fmt::format("{}", wert); }

// The number sign is optional on input: "abc" gives "#abc". Five digits or a colour name give the
// fallback, which is returned unchecked.
std::string farbe_oder(std::string_view farbe, std::string_view ersatz) {
  std::string_view s = trimmen(farbe);
  if (s.starts_with('#')) s.remove_prefix(1);
  if ((s.size() == 3 || s.size() == 6) && std::all_of(s.begin(), s.end(), ist_hex)) return "#" + std::string(s);
  return std::string(ersatz);
}

std::string svg_maskieren(std::string_view text) {
  std::string aus;
  aus.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Zeichen z = zeichen_lesen(text, i);
    // The step comes from the decoded character, so the loop relies on laenge being at least 1.
    i += z.laenge;
    switch (z.wert) {
      case '&': aus += "&amp;"; break;
      case '<': aus += "&lt;"; break;
      case '>': aus += "&gt;"; break;
      case '"': aus += "&quot;"; break;
      default:
        if (xml_zeichen(z.wert)) zeichen_anhaengen(aus, z.wert);
    }
  }
  return aus;
}

// Fills lines greedily and starts a new one at each line feed. With a limit of 10, "Der kurze Weg"
// gives "Der kurze" (9) and "Weg", because 9 + 3 + 1 exceeds 10. An empty paragraph yields an
// empty line, so even an empty text returns one line.
std::vector<std::string> text_umbrechen(std::string_view text, std::size_t grenze) {
  std::vector<std::string> zeilen;
  std::size_t anfang = 0;
  for (;;) {
    const std::size_t ende = text.find('\n', anfang);
    const std::string_view absatz = text.substr(anfang, ende == std::string_view::npos ? std::string_view::npos : ende - anfang);
    std::string zeile;
    std::size_t zeichen = 0;
    woerter_durchlaufen(absatz, [&](std::string_view wort) {
      const std::size_t n = zeichen_zaehlen(wort);
      // A word longer than the limit is not split; it goes on a line of its own.
      if (!zeile.empty() && zeichen + n + 1 > grenze) {
        zeilen.push_back(std::move(zeile));
        zeile.clear();
        zeichen = 0;
      } else if (!zeile.empty()) {
        zeile += ' ';
        zeichen += 1;
      }
      zeile += wort;
      zeichen += n;
    });
    zeilen.push_back(std::move(zeile));
    if (ende == std::string_view::npos) break;
    anfang = ende + 1;
  }
  return zeilen;
}

// Only the lines are escaped. Fill, family, weight and anchor enter the markup as given, so
// callers must pass values that are valid inside an attribute. With a first baseline of 100, size
// 20 and factor 1.1 the lines sit at 100, 122 and 144.
std::string svg_textzeilen(const std::vector<std::string>& zeilen, float x, float erste, float groesse, float faktor,
                           std::string_view fuellung, std::string_view familie, std::string_view gewicht,
                           std::string_view anker) {
  std::string aus;
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    const float y = erste + static_cast<float>(i) * groesse * faktor;
    aus += fmt::format(
        R"(<text x="{}" y="{}" font-size="{}" fill="{}" font-family="{}" font-weight="{}" text-anchor="{}">{}</text>)",
        stellen(x, 1), stellen(y, 1), stellen(groesse, 1), fuellung, familie, gewicht, anker, svg_maskieren(zeilen[i]));
  }
  return aus;
}

std::string bild_element(const CoverDaten& d, std::string_view uri, std::string_view hg, float A, float C) {
  const char* ausrichtung = d.bild_ausrichtung == "links"    ? "xMinYMid slice"
                            : d.bild_ausrichtung == "rechts" ? "xMaxYMid slice"
                                                             : "xMidYMid slice";
  // The layer in the background colour stops at 0.9, so at least a tenth of the image shows
  // through.
  const float deckkraft = std::clamp(d.bild_abdunkeln, 0.0f, 0.9f);
  const std::string masse =
      fmt::format(R"(x="0.00" y="0.00" width="{}" height="{}")", stellen(A, 2), stellen(C, 2));
  return fmt::format(R"(<image href="{}" {} preserveAspectRatio="{}"/><rect {} fill="{}" opacity="{}"/>)", uri, masse,
                     ausrichtung, masse, hg, stellen(deckkraft, 2));
}

std::optional<std::string> bild_als_data_uri(const std::filesystem::path& pfad) {
  auto bytes = coverbild_lesen(pfad);
  if (!bytes) return std::nullopt;
  // Any name not ending in ".png" after klein is labelled as JPEG.
  const bool png = klein(pfad.string()).ends_with(".png");
  return fmt::format("data:{};base64,{}", png ? "image/png" : "image/jpeg", base64(*bytes));
}

std::string cover_svg_teile(const CoverDaten& d, float W, float H) {
  // Colours fall back in two stages: a text's own colour first, then the general text or accent
  // colour, which itself falls back to the fixed value here.
  const std::string T = farbe_oder(d.text, "#f5f4f0");
  const std::string A = farbe_oder(d.akzent, "#7fa6c9");
  const float mitte = 0.5f * W;
  std::string aus = svg_textzeilen({gross(d.bandzeile)}, mitte, 0.09f * H, 0.036f * W, 1.0f, farbe_oder(d.farbe_bandzeile, A),
                                   svg_sans, "bold", "middle");

  const std::size_t L = laengstes_wort(d.titel);
  // Estimated width of the longest word in units of the font size, at 0.62 per character. Counting
  // at least one character avoids a division by zero for an empty title.
  const float R = static_cast<float>(std::max<std::size_t>(L, 1)) * 0.62f;
  // The longest word should fit in 84 % of the width. At W = 1000, 20 characters give 840 / 12.4,
  // about 67.7, while 10 would allow 135.5 and are held at 115.
  float st = std::min(0.115f * W, 0.84f * W / R);
  if (std::isnan(st)) st = 0.115f * W;
  const auto Zt = static_cast<std::size_t>(std::max(0.86f * W / (0.55f * st), 6.0f));
  const auto titel = text_umbrechen(d.titel, Zt);
  aus += svg_textzeilen(titel, mitte, 0.3f * H, st, 1.1f, farbe_oder(d.farbe_titel, T), svg_serif, "bold", "middle");

  // Everything below the title moves down with its line count. For W = 1000, H = 1600 and two
  // lines of size 115, t is 480 + 253 + 48 = 781, and the first subtitle baseline is 835.
  const float t = 0.3f * H + static_cast<float>(titel.size()) * st * 1.1f + 0.03f * H;
  aus += fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}" fill="{}"/>)", stellen(0.5f * W - 0.12f * W, 1),
                     stellen(t - 0.35f * st, 1), stellen(0.24f * W, 1), stellen(std::max(0.006f * W, 1.0f), 1), A);

  const float su = 0.045f * W;
  const auto Zu = static_cast<std::size_t>(std::max(0.8f * W / (0.5f * su), 8.0f));
  aus += svg_textzeilen(text_umbrechen(d.untertitel, Zu), mitte, t + 1.2f * su, su, 1.3f, farbe_oder(d.farbe_untertitel, T),
                        svg_serif, "normal", "middle");
  // The author stays at a fixed height on a single line; unlike title and subtitle it is not
  // wrapped.
  aus += svg_textzeilen({d.autor}, mitte, 0.92f * H, 0.05f * W, 1.0f, farbe_oder(d.farbe_autor, T), svg_serif, "normal",
                        "middle");
  return aus;
}

std::string cover_svg(const CoverDaten& d, const Portal* portal, std::uint32_t seiten, float W, float H) {
  const std::string hg = farbe_oder(d.hintergrund, "#1b1c1f");
  std::string aus = fmt::format(
      R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{0}" height="{1}" viewBox="0 0 {0} {1}"><rect width="{0}" height="{1}" fill="{2}"/>)",
      zahl_kurz(W), zahl_kurz(H), hg);
  if (!d.bild.empty()) {
    // An image that cannot be read is left out without an error, and the cover keeps its plain
    // background.
    if (auto uri = bild_als_data_uri(d.bild)) aus += hintergrund_bild(d, portal, seiten, W, H, *uri, hg);
  }
  aus += cover_svg_teile(d, W, H);
  aus += "</svg>";
  return aus;
}

}  // namespace kern
