/*
 * Keeps the figures of a text per line together with their sum, so that an edit costs only the
 * lines it touched. Figures of replaced lines are subtracted, the new lines are counted and added,
 * and the list is brought back in step with the buffer. The published figures are then derived
 * from the sum, with the words of a Typst text counted separately.
 */
#include "app/editor/zaehlung.hpp"

#include <algorithm>
#include <string_view>

#include "kern/markdown/kapitel.hpp"
#include "kern/text/unicode.hpp"

namespace app {

namespace {

// Words and characters of a text, and `ende` more characters of white space after it.
Zaehlstand roh_zaehlen(std::string_view text, std::size_t ende = 0) {
  // The characters start at `ende`: "ab c" with an ending of 1 gives 2 words, 5 characters and 3
  // without white space.
  Zaehlstand z{kern::woerter_zaehlen(text), ende, 0};
  for (std::size_t i = 0; i < text.size();) {
    const kern::Zeichen c = kern::zeichen_lesen(text, i);
    ++z.zeichen;
    if (!kern::ist_leerraum(c.wert)) ++z.zeichen_ohne_leerraum;
    i += c.laenge;
  }
  return z;
}

// The last line's ending is never written.
Zaehlstand zeile_zaehlen(const std::vector<texteditor::Zeile>& zeilen, std::size_t i) {
  const std::size_t ende = i + 1 < zeilen.size() ? texteditor::zeilenende_text(zeilen[i].ende).size() : 0;
  return roh_zaehlen(zeilen[i].text, ende);
}

void hinzu(Zaehlstand& summe, const Zaehlstand& z) {
  summe.woerter += z.woerter;
  summe.zeichen += z.zeichen;
  summe.zeichen_ohne_leerraum += z.zeichen_ohne_leerraum;
}

// The fields are unsigned, so only figures that were added before may be taken away.
void weg(Zaehlstand& summe, const Zaehlstand& z) {
  summe.woerter -= z.woerter;
  summe.zeichen -= z.zeichen;
  summe.zeichen_ohne_leerraum -= z.zeichen_ohne_leerraum;
}

}  // namespace

Zaehlstand kapitel_zaehlen(const kern::Kapitel& kapitel) {
  Zaehlstand z = roh_zaehlen(kapitel.text);
  // Only the words differ for Typst; the characters remain those of the raw text.
  if (kern::kapitel_ist_typst(kapitel)) z.woerter = kern::kapitel_woerter(kapitel);
  return z;
}

Kapitelzaehlung::Kapitelzaehlung(const texteditor::Puffer& puffer, bool typst) : typst_(typst) {
  // With no lines stored yet, an untouched front and back of 0 make this count the whole text.
  nachzaehlen(puffer, {0, 0});
}

void Kapitelzaehlung::nachzaehlen(const texteditor::Puffer& puffer, const texteditor::Aenderungsbereich& bereich) {
  const auto& zeilen = puffer.zeilen();
  const std::size_t ab = std::min(bereich.ab, zeilen_.size());
  const std::size_t hinten = std::min(bereich.hinten, zeilen_.size() - ab);
  const auto alt_von = zeilen_.begin() + static_cast<long>(ab);
  const auto alt_bis = zeilen_.end() - static_cast<long>(hinten);
  std::for_each(alt_von, alt_bis, [&](const Zaehlstand& z) { weg(roh_, z); });
  std::vector<Zaehlstand> neu;
  neu.reserve(zeilen.size() - ab - hinten);
  for (std::size_t i = ab; i + hinten < zeilen.size(); ++i) {
    neu.push_back(zeile_zaehlen(zeilen, i));
    hinzu(roh_, neu.back());
  }
  // A keystroke keeps the number of lines: its figures replace the old ones in place.
  if (neu.size() == static_cast<std::size_t>(alt_bis - alt_von)) {
    std::copy(neu.begin(), neu.end(), alt_von);
  } else {
    const auto stelle = zeilen_.erase(alt_von, alt_bis);
    zeilen_.insert(stelle, neu.begin(), neu.end());
  }
  // roh_ must keep the raw word sum, since later edits subtract from it; the Typst words therefore
  // go only into stand_.
  stand_ = roh_;
  if (typst_) stand_.woerter = kern::kapiteltext_woerter(puffer.text(), true);
}

}  // namespace app
