#include "kern/markdown/ueberschriften.hpp"

#include "kern/text/unicode.hpp"

namespace kern {

std::vector<UeberschriftZeile> ueberschriften(std::vector<Textzeile> zeilen) {
  std::vector<UeberschriftZeile> ergebnis;
  for (std::size_t index = 0; index < zeilen.size(); ++index) {
    const Textzeile& zeile = zeilen[index];
    if (zeile.im_code) continue;
    const std::string_view text = zeile.text;
    std::size_t lauf = 0;
    while (lauf < text.size() && text[lauf] == '#') ++lauf;
    if (lauf == 0 || lauf > 6 || lauf == text.size() || text[lauf] != ' ') continue;
    ergebnis.push_back(UeberschriftZeile{std::string(trimmen(text.substr(lauf + 1))), lauf, index, zeile.position});
  }
  return ergebnis;
}

}  // namespace kern
