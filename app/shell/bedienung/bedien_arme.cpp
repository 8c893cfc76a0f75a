/*
 * Passes the area's messages on to zum_arm and keeps the window's latest size in the state.
 */
#include "app/shell/bedienung/bedien_arme.hpp"

#include "app/shell/verteilen.hpp"

namespace app {

Aufgabe bereich_aktualisieren(Anwendung& a, Bediennachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Bediennachricht>();

Aufgabe arm(Anwendung& a, nachrichten::FensterGeaendert m) {
  a.bedienung.fenstergroesse = {m.breite, m.hoehe};
  return {};
}

}  // namespace app
