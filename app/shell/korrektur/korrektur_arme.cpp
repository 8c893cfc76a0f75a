/*
 * Passes spelling, search and notes messages on to zum_arm and instantiates bereichsart for them.
 */
#include "app/shell/korrektur/korrektur_arme.hpp"

#include "app/shell/verteilen.hpp"

namespace app {

Aufgabe bereich_aktualisieren(Anwendung& a, Korrekturnachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Korrekturnachricht>();

}  // namespace app
