/*
 * Sets the inspector's tab and width from messages. A drag is a start, a run of moves and an end,
 * which share inspektor_zug: the last pointer position, emptied at both ends.
 */
#include <algorithm>

#include "app/design/design.hpp"
#include "app/shell/navigation/navigation_arme.hpp"
#include "app/shell/pruefen/pruef_arme.hpp"

namespace app {

namespace n = nachrichten;

Aufgabe arm(Anwendung& a, n::DetailsReiterWaehlen m) {
  // Tabs count from 0, so a 7 becomes 3.
  a.pruefen.details_reiter = std::min<std::uint8_t>(m.reiter, 3);
  a.navigation.details = true;
  // The inspector belongs to the writing page; chosen from elsewhere (the status bar), it is
  // shown there.
  if (a.navigation.bereich != Bereich::Schreiben) return arm(a, n::BereichWaehlen{Bereich::Schreiben});
  return {};
}

Aufgabe arm(Anwendung& a, n::InspektorZiehenEnde m) {
  a.pruefen.inspektor_ziehen = m.beginnt;
  a.pruefen.inspektor_zug.reset();
  return {};
}

Aufgabe arm(Anwendung& a, n::InspektorZiehen m) {
  if (a.pruefen.inspektor_zug) {
    // At width 300, a pointer going from 900 to 880 gives 320; the limits are 240 and 720.
    const float breite = std::clamp(a.konfig.inspektor_breite + (*a.pruefen.inspektor_zug - m.x), 240.0f, 720.0f);
    a.konfig.inspektor_breite = breite;
    darstellung().inspektor_breite = breite;
  }
  // Each move is measured from the one before, not from the start of the drag.
  a.pruefen.inspektor_zug = m.x;
  return {};
}

}  // namespace app
