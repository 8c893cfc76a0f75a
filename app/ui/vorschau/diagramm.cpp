/*
 * Turns the state of one diagram into an element: a placeholder while there is no result, the
 * failure text with the source below it, or the picture on a card. The card's greatest width is
 * read from the SVG text by a plain search in its root element, without an XML parser.
 */
#include "app/ui/vorschau/diagramm.hpp"

#include <charconv>
#include <cmath>

#include "app/design/design.hpp"
#include "app/design/optik.hpp"
#include "app/ui/vorschau/beschriftung.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

constexpr float breite_ohne_angabe = 512;

// The attributes of the root element only: a width further in belongs to a shape of the picture.
std::string_view wurzel_element(std::string_view svg) {
  const std::size_t anfang = svg.find("<svg");
  if (anfang == std::string_view::npos) return {};
  const std::size_t ende = svg.find('>', anfang);
  // A tag never closed counts to the end of the text. Without any root element the view is empty,
  // which leads to the default width.
  return svg.substr(anfang, ende == std::string_view::npos ? std::string_view::npos : ende - anfang);
}

El fehlertext(std::string_view fehler, std::string_view quelle) {
  const auto& f = aktuelle_farben();
  return spalte({beschriftung(std::string(fehler), 12, f.gefahr),
                 beschriftung(std::string(quelle), 12, f.text_leise).mono()})
      .abstand(4);
}

El zeichnung(const std::string& svg_text) {
  // The bytes are copied into shared storage, so the element does not depend on the caller's
  // string.
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(svg_text.begin(), svg_text.end());
  // The outer container fills the pane and centres the card; the inner one stops growing at the
  // diagram's width.
  return behaelter(behaelter(svg(std::move(bytes)).breite(oberflaeche::fuellen()))
                       .max_breite(diagramm_breite(svg_text))
                       .innenabstand(8)
                       .optik(optik_weisse_karte))
      .breite(oberflaeche::fuellen())
      .ausrichtung_x(oberflaeche::Ausrichtung::Mitte);
}

}  // namespace

float diagramm_breite(std::string_view svg) {
  const std::string_view wurzel = wurzel_element(svg);
  // The blank in front keeps "stroke-width" from matching. The 8 below is the length of this
  // search text.
  const std::size_t attribut = wurzel.find(" width=\"");
  if (attribut == std::string_view::npos) return breite_ohne_angabe;
  std::string_view wert = wurzel.substr(attribut + 8);
  wert = wert.substr(0, wert.find('"'));
  while (wert.ends_with("px")) wert.remove_suffix(2);
  double zahl = 0;
  const auto [rest, fehler] = std::from_chars(wert.data(), wert.data() + wert.size(), zahl);
  // The number must use up the whole value: "100%" leaves the percent sign over and falls back to
  // the default.
  const bool gelesen = fehler == std::errc{} && rest == wert.data() + wert.size();
  // std::from_chars also reads "inf" and "nan", hence the test for a finite number.
  if (!gelesen || !std::isfinite(zahl) || zahl <= 0) return breite_ohne_angabe;
  // A width of "800px" gives 640.
  return static_cast<float>(zahl * 0.8);
}

El mermaid_block(std::string_view quelle, const std::optional<DiagrammErgebnis>& ergebnis) {
  if (!ergebnis)
    return beschriftung("Diagramm wird gezeichnet …", 12, aktuelle_farben().text_leise);
  if (!*ergebnis) return fehlertext(ergebnis->error(), quelle);
  // Three layers are opened here: the optional, the expected and the shared pointer to the text.
  return zeichnung(***ergebnis);
}

}  // namespace app
