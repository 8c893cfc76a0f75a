/*
 * Turns a box kind or a listing's language into the label the e-book prints; both results can go
 * into XHTML as they are.
 */
#include "satz/buchbau/epub/etiketten.hpp"

#include <array>
#include <utility>

#include "kern/text/maskieren.hpp"
#include "kern/text/unicode.hpp"

namespace satz {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 7> bekannte_kaesten = {{
    {"info", "Info"},
    {"hinweis", "Hinweis"},
    {"merke", "Merke"},
    {"tipp", "Tipp"},
    {"wichtig", "Wichtig"},
    {"warnung", "Warnung"},
    {"beispiel", "Beispiel"},
}};

}  // namespace

std::string kasten_titel(std::string_view art) {
  if (art.empty()) return {};
  for (const auto& [kennung, titel] : bekannte_kaesten) {
    if (kennung == art) return std::string(titel);
  }
  // The first character's length in bytes, so that "übung" is cut behind the whole "ü" (2 bytes)
  // and not inside it.
  std::size_t erstes = kern::zeichen_lesen(art, 0).laenge;
  return kern::xml_maskieren(kern::gross(art.substr(0, erstes)) + std::string(art.substr(erstes)));
}

std::string code_etikett(std::string_view sprache) {
  std::string klein = kern::klein(kern::trimmen(sprache));
  if (klein.empty() || klein == "text") return "CODE";
  return kern::xml_maskieren(kern::gross(klein));
}

}  // namespace satz
