/*
 * Collects the headings of a text. Both entry points put each line through the same test; one
 * takes the lines as a finished list, the other receives them one at a time.
 */
#include "kern/markdown/ueberschriften.hpp"

#include "kern/text/unicode.hpp"

namespace kern {

namespace {

void ueberschrift_aufnehmen(std::vector<UeberschriftZeile>& ergebnis, const Textzeile& zeile, std::size_t index) {
  if (zeile.im_code) return;
  const std::string_view text = zeile.text;
  std::size_t lauf = 0;
  while (lauf < text.size() && text[lauf] == '#') ++lauf;
  // "## Titel" has a run of 2 and passes; "#wort", a bare "##" and seven signs do not.
  if (lauf == 0 || lauf > 6 || lauf == text.size() || text[lauf] != ' ') return;
  ergebnis.push_back(UeberschriftZeile{std::string(trimmen(text.substr(lauf + 1))), lauf, index, zeile.position});
}

}  // namespace

std::vector<UeberschriftZeile> ueberschriften(std::vector<Textzeile> zeilen) {
  std::vector<UeberschriftZeile> ergebnis;
  for (std::size_t index = 0; index < zeilen.size(); ++index) ueberschrift_aufnehmen(ergebnis, zeilen[index], index);
  return ergebnis;
}

std::vector<UeberschriftZeile> ueberschriften_im_text(std::string_view text) {
  std::vector<UeberschriftZeile> ergebnis;
  std::size_t index = 0;
  // The index also advances on lines that are not headings, code included, so it remains the line
  // number.
  zeilen_mit_codestatus(text, [&](const Textzeile& zeile) { ueberschrift_aufnehmen(ergebnis, zeile, index++); });
  return ergebnis;
}

}  // namespace kern
