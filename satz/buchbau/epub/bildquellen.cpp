/*
 * Scans a section's markup for one fixed image prefix instead of parsing the XHTML. One pass
 * collects the unescaped sources, the other copies the markup and replaces either an image's
 * source or its whole element. Both unescape the value in the same way, so a source found by the
 * first is the very string the callback of the second receives.
 */
#include "satz/buchbau/epub/bildquellen.hpp"

#include <fmt/format.h>

#include "kern/text/maskieren.hpp"
#include "satz/buchbau/abbildung_fehlt.hpp"
#include "satz/buchbau/pdf/typst_text.hpp"

namespace satz {

namespace {

// Every image of a section is written by its writers as <img src="…" … />: attribute values are
// escaped, so the first "/>" after the source ends the element.
constexpr std::string_view marke = "<img src=\"";

}  // namespace

std::vector<std::string> bildquellen(std::string_view html) {
  std::vector<std::string> quellen;
  for (std::size_t pos = html.find(marke); pos != std::string_view::npos; pos = html.find(marke, pos)) {
    pos += marke.size();
    std::size_t ende = html.find('"', pos);
    if (ende == std::string_view::npos) break;
    quellen.push_back(html_zeichen_aufloesen(html.substr(pos, ende - pos)));
    pos = ende;
  }
  return quellen;
}

std::string bildquellen_einsetzen(std::string_view html,
                                  const std::function<std::optional<std::string>(const std::string&)>& verweis) {
  std::string aus;
  aus.reserve(html.size());
  std::size_t pos = 0;
  for (std::size_t anfang = html.find(marke); anfang != std::string_view::npos; anfang = html.find(marke, pos)) {
    const std::size_t wert = anfang + marke.size();
    const std::size_t wertende = html.find('"', wert);
    const std::size_t ende = wertende == std::string_view::npos ? wertende : html.find("/>", wertende);
    // An image cut off before its closing quote or "/>" ends the loop with pos still in front of
    // it, so the final append copies it and the rest unchanged.
    if (ende == std::string_view::npos) break;
    aus.append(html.substr(pos, anfang - pos));
    const std::string quelle = html_zeichen_aufloesen(html.substr(wert, wertende - wert));
    if (auto ziel = verweis(quelle)) {
      aus.append(marke);
      aus.append(kern::xml_maskieren(*ziel));
      // From the closing quote through "/>", so alt and title stay as written; the 2 is the length
      // of "/>".
      aus.append(html.substr(wertende, ende + 2 - wertende));
    } else {
      fmt::format_to(std::back_inserter(aus),
                     R"(<div class="abbildung-fehlt"><p><strong>{}</strong></p><p>{}</p></div>)",
                     abbildung_fehlt_titel, kern::text_maskieren(quelle));
    }
    pos = ende + 2;
  }
  aus.append(html.substr(pos));
  return aus;
}

}  // namespace satz
