/*
 * Decides from a fence's info string whether it holds a Mermaid diagram and takes out the caption.
 * mermaid_info_lesen trims the string and follows one of two forms: a leading "{" goes to
 * attribute_lesen, which needs the word ".mermaid" and looks for a "caption=" value; otherwise the
 * first word must be "mermaid" and the rest is the caption.
 */
#include "satz/buchbau/md/mermaid_info.hpp"

#include "kern/text/ascii.hpp"
#include "kern/text/unicode.hpp"

namespace satz {

namespace {

// The offset of the first Unicode white-space character, npos when there is none.
std::size_t erster_leerraum(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    kern::Zeichen z = kern::zeichen_lesen(text, i);
    if (kern::ist_leerraum(z.wert)) return i;
    i += z.laenge;
  }
  return std::string_view::npos;
}

std::string_view anfuehrung_entfernen(std::string_view text) {
  while (!text.empty() && text.front() == '"') text.remove_prefix(1);
  while (!text.empty() && text.back() == '"') text.remove_suffix(1);
  return text;
}

std::string_view erstes_wort(std::string_view text) {
  std::string_view gefunden;
  bool fertig = false;
  // The lambda cannot end the walk, so the flag keeps later words from overwriting the first.
  kern::woerter_durchlaufen(text, [&](std::string_view wort) {
    if (!fertig) gefunden = wort;
    fertig = true;
  });
  return gefunden;
}

std::optional<std::string> attribute_lesen(std::string_view info) {
  std::string_view innen = info.substr(1);
  while (!innen.empty() && innen.back() == '}') innen.remove_suffix(1);
  bool ist_mermaid = false;
  kern::woerter_durchlaufen(innen, [&](std::string_view wort) {
    ist_mermaid = ist_mermaid || kern::ascii_gleich(wort, ".mermaid");
  });
  if (!ist_mermaid) return std::nullopt;
  std::size_t fund = innen.find("caption=");
  if (fund == std::string_view::npos) return std::string{};
  // The 8 skips "caption=" itself; blanks before the value are allowed.
  std::string_view rest = kern::links_trimmen(innen.substr(fund + 8));
  std::string_view unterschrift;
  if (!rest.empty() && rest.front() == '"') {
    rest.remove_prefix(1);
    // Without a closing quote find gives npos, and the caption runs to the end.
    unterschrift = rest.substr(0, rest.find('"'));
  } else {
    unterschrift = erstes_wort(rest);
  }
  return std::string(kern::trimmen(unterschrift));
}

}  // namespace

std::optional<std::string> mermaid_info_lesen(std::string_view info) {
  info = kern::trimmen(info);
  if (info.empty()) return std::nullopt;
  if (info.front() == '{') return attribute_lesen(info);
  std::size_t leer = erster_leerraum(info);
  std::string_view wort = info.substr(0, leer);
  if (!kern::ascii_gleich(wort, "mermaid")) return std::nullopt;
  if (leer == std::string_view::npos) return std::string{};
  // White space can take several bytes in UTF-8, so the length of the character found is skipped,
  // not one byte.
  std::size_t nach = leer + kern::zeichen_lesen(info, leer).laenge;
  return std::string(anfuehrung_entfernen(kern::trimmen(info.substr(nach))));
}

}  // namespace satz
