/*
 * Hands an Installationsnachricht to zum_arm and instantiates bereichsart for that area.
 */
#include "app/shell/installations_arme.hpp"

#include "app/shell/verteilen.hpp"

namespace app {

Aufgabe bereich_aktualisieren(Anwendung& a, Installationsnachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Installationsnachricht>();

}  // namespace app
