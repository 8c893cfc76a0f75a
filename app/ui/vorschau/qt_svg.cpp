/*
 * Rewrites an SVG text so that Qt's reader can draw it. The steps work on the text with searches
 * and regular expressions, without building a tree: the e-book conversion comes first, then
 * markers are removed, zero dash patterns become none, and nested text rows are flattened into
 * separate text elements.
 */
#include "app/ui/vorschau/qt_svg.hpp"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <regex>
#include <vector>

#include <fmt/format.h>

#include "satz/buchbau/epub/svg_bereinigen.hpp"

namespace app {

namespace {

// The renderer's labels are set at its default size of 16 pixels.
constexpr double em_pixel = 16;

std::string ohne_marker(std::string svg) {
  // Each pass removes one marker with its end tag, whose length is 9, so the loop ends. Without an
  // end tag everything from the marker on is cut.
  for (std::size_t anfang; (anfang = svg.find("<marker")) != std::string::npos;) {
    const std::size_t ende = svg.find("</marker>", anfang);
    svg.erase(anfang, ende == std::string::npos ? std::string::npos : ende + 9 - anfang);
  }
  return svg;
}

std::string durchgezogen(const std::string& svg) {
  // The lookahead requires the value to end after the zero, so 0.5 or "0 5" is left alone, and the
  // character that ends it is kept.
  static const std::regex null(R"(stroke-dasharray\s*:\s*0\s*(?=[;}"!]))");
  return std::regex_replace(svg, null, "stroke-dasharray:none");
}

using Attribute = std::vector<std::pair<std::string, std::string>>;

Attribute attribute_lesen(const std::string& tag) {
  // Finds only values in double quotes, in the order they are written; the tag's name has no
  // equals sign and is passed over.
  static const std::regex attribut(R"re(([^\s=/<>]+)="([^"]*)")re");
  Attribute liste;
  for (auto it = std::sregex_iterator(tag.begin(), tag.end(), attribut); it != std::sregex_iterator(); ++it)
    liste.emplace_back((*it).str(1), (*it).str(2));
  return liste;
}

// 1.1em gives 17.6. A value in another unit, or without one, gives nothing and is then kept as
// written.
std::optional<double> em_pixel_wert(const std::string& wert) {
  if (!wert.ends_with("em")) return std::nullopt;
  double zahl = 0;
  if (std::from_chars(wert.data(), wert.data() + wert.size() - 2, zahl).ec != std::errc{}) return std::nullopt;
  return zahl * em_pixel;
}

// The row's own text element: the text's attributes but its place, then the row's, whose y and
// dy in em become one y in pixels.
std::string zeilentext(const Attribute& text, const Attribute& zeile) {
  Attribute gesamt;
  std::optional<double> y, dy;
  for (const auto& [name, wert] : zeile) {
    if (name == "y" && (y = em_pixel_wert(wert))) continue;
    if (name == "dy" && (dy = em_pixel_wert(wert))) continue;
    gesamt.emplace_back(name, wert);
  }
  // A y of 1em with a dy of 1.1em becomes 33.6; a missing dy counts as 0.
  if (y) gesamt.emplace_back("y", fmt::format("{}", *y + dy.value_or(0)));
  for (const auto& a : text) {
    if (a.first == "x" || a.first == "y") continue;
    // The row's own value wins, and no attribute appears twice, which XML forbids.
    if (std::ranges::none_of(gesamt, [&](const auto& g) { return g.first == a.first; })) gesamt.push_back(a);
  }
  std::string tag = "<text";
  for (const auto& [name, wert] : gesamt) fmt::format_to(std::back_inserter(tag), " {}=\"{}\"", name, wert);
  return tag + ">";
}

// Each outermost tspan of a text becomes a text of its own, since the reader places no tspan;
// the tags of inner tspans go, their text stays.
std::string tspans_flach(const std::string& svg) {
  static const std::regex tag(R"(<(/?)(tspan|text)\b[^>]*?(/?)>)");
  std::string aus, text_tag;
  Attribute text;
  // One entry per open tspan, true for the outermost, whose end tag must also end the text element
  // made for it.
  std::vector<bool> offen;
  std::size_t stelle = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tag); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    aus.append(svg, stelle, static_cast<std::size_t>(m.position(0)) - stelle);
    stelle = static_cast<std::size_t>(m.position(0) + m.length(0));
    const bool schliessend = m.length(1) > 0, leer = m.length(3) > 0;
    if (m.str(2) == "text") {
      if (!schliessend) {
        text_tag = m.str(0);
        text = attribute_lesen(text_tag);
      }
      offen.clear();
      aus += m.str(0);
    } else if (schliessend) {
      // The original text tag is opened again, so that characters after the row, and the original
      // end tag, still have an element. A text with one row thus becomes three: an empty one, the
      // row and another empty one.
      if (!offen.empty() && offen.back()) aus += "</text>" + text_tag;
      if (!offen.empty()) offen.pop_back();
    } else {
      const bool aussen = offen.empty();
      if (aussen) aus += "</text>" + zeilentext(text, attribute_lesen(m.str(0))) + (leer ? "</text>" + text_tag : "");
      if (!leer) offen.push_back(aussen);
    }
  }
  // Copies what follows the last tag, or the whole input if it has none.
  aus.append(svg, stelle);
  return aus;
}

}  // namespace

std::string svg_fuer_qt(std::string_view svg) {
  return tspans_flach(durchgezogen(ohne_marker(satz::svg_fuer_ebook(svg))));
}

}  // namespace app
