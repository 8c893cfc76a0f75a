/*
 * Turns the cursor's line into a share of the chapter from 0 to 1 and returns a scroll task for
 * it.
 */
#include "app/shell/vorschau_folgt.hpp"

#include <algorithm>

namespace app {

Aufgabe vorschau_folgt_cursor(const Anwendung& a) {
  if (!a.navigation.live_vorschau || !a.pruefen.textvorschau) return {};
  const auto lesen = a.navigation.kapitel_inhalt.lesen();
  const std::size_t zeilen = lesen->puffer.zeilen().size();
  const std::size_t teiler = zeilen < 3 ? 1 : zeilen - 1;
  const float anteil = static_cast<float>(lesen->puffer.cursor().zeile) / static_cast<float>(teiler);
  return Aufgabe::einrasten("text-vorschau", std::min(anteil, 1.0f));
}

}  // namespace app
