/*
 * Passes build messages on to zum_arm and instantiates bereichsart for their area.
 */
#include "app/shell/nachrichten/bau.hpp"
#include "app/shell/verteilen.hpp"

namespace app {

Aufgabe bereich_aktualisieren(Anwendung& a, Baunachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Baunachricht>();

}  // namespace app
