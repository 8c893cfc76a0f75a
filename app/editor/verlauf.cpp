#include "app/editor/verlauf.hpp"

#include <algorithm>
#include <utility>

namespace app {

namespace {

using texteditor::Position;
using texteditor::Zeile;

bool gleich(const Zeile& a, const Zeile& b) { return a.ende == b.ende && a.text == b.text; }

}  // namespace

Editorstand stand_lesen(const texteditor::Puffer& puffer) {
  // A word or line selection comes back as the characters it covered.
  if (const auto bereich = puffer.auswahl_bereich()) {
    const bool rueckwaerts = puffer.cursor() < puffer.auswahl()->anker;
    return {puffer.zeilen(), rueckwaerts ? bereich->first : bereich->second,
            rueckwaerts ? bereich->second : bereich->first};
  }
  return {puffer.zeilen(), puffer.cursor(), std::nullopt};
}

std::optional<texteditor::Aenderungsbereich> stand_herstellen(texteditor::Editor& editor, const Editorstand& stand) {
  texteditor::Puffer& p = editor.puffer;
  const std::vector<Zeile>& jetzt = p.zeilen();
  const std::vector<Zeile>& ziel = stand.zeilen;
  const std::size_t kuerzer = std::min(jetzt.size(), ziel.size());
  std::size_t vorn = 0;
  while (vorn < kuerzer && gleich(jetzt[vorn], ziel[vorn])) ++vorn;
  std::optional<texteditor::Aenderungsbereich> bereich;
  if (vorn < jetzt.size() || vorn < ziel.size()) {
    // At least the last line is replaced, so that the lines between are never empty on both sides.
    vorn = std::min(vorn, jetzt.size() - 1);
    std::size_t hinten = 0;
    while (hinten < kuerzer - vorn && gleich(jetzt[jetzt.size() - 1 - hinten], ziel[ziel.size() - 1 - hinten])) ++hinten;
    // The lines between are replaced; the first kept line at the end starts where they stop.
    const std::size_t bis = jetzt.size() - hinten;
    p.setzen({vorn, 0});
    p.ziehen(hinten > 0 ? Position{bis, 0} : Position{bis - 1, jetzt[bis - 1].text.size()});
    std::string neu;
    for (std::size_t z = vorn; z < ziel.size() - hinten; ++z) {
      neu += ziel[z].text;
      if (ziel[z].ende != texteditor::Zeilenende::Keins) neu += texteditor::zeilenende_text(ziel[z].ende);
    }
    bereich = p.aendern(texteditor::aenderung::Text{std::move(neu)});
  }
  if (stand.anker) {
    p.setzen(*stand.anker);
    p.ziehen(stand.cursor);
  } else {
    p.setzen(stand.cursor);
  }
  return bereich;
}

Schrittart schrittart(const texteditor::Aenderung& aenderung) {
  if (std::holds_alternative<texteditor::aenderung::Tippen>(aenderung) ||
      std::holds_alternative<texteditor::aenderung::Umbruch>(aenderung))
    return Schrittart::Schreiben;
  if (std::holds_alternative<texteditor::aenderung::Text>(aenderung)) return Schrittart::Einzeln;
  return Schrittart::Loeschen;
}

void Verlauf::schritt(Editorstand vorher) {
  zurueck_.push_back(std::move(vorher));
  if (zurueck_.size() > hoechstens) zurueck_.pop_front();
  vor_.clear();
}

std::optional<Editorstand> Verlauf::rueckgaengig(Editorstand jetzt) {
  gruppe_.reset();
  if (zurueck_.empty()) return std::nullopt;
  Editorstand ziel = std::move(zurueck_.back());
  zurueck_.pop_back();
  vor_.push_back(std::move(jetzt));
  return ziel;
}

std::optional<Editorstand> Verlauf::wiederholen(Editorstand jetzt) {
  gruppe_.reset();
  if (vor_.empty()) return std::nullopt;
  Editorstand ziel = std::move(vor_.back());
  vor_.pop_back();
  zurueck_.push_back(std::move(jetzt));
  return ziel;
}

}  // namespace app
