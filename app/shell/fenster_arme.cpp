/*
 * Records the window's latest size in the shared state.
 */
#include "app/shell/bedien_arme.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::FensterGeaendert m) {
  a.bedienung.fenstergroesse = {m.breite, m.hoehe};
  return {};
}

}  // namespace app
