/*
 * Passes operating messages on to zum_arm and instantiates bereichsart for their area.
 */
#include "app/shell/bedien_arme.hpp"

#include "app/shell/verteilen.hpp"

namespace app {

Aufgabe bereich_aktualisieren(Anwendung& a, Bediennachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Bediennachricht>();

}  // namespace app
