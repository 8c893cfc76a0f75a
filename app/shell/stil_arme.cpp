/*
 * Passes a Stilnachricht on to zum_arm and instantiates bereichsart for that type.
 */
#include "app/shell/nachrichten/stil.hpp"
#include "app/shell/verteilen.hpp"

namespace app {

Aufgabe bereich_aktualisieren(Anwendung& a, Stilnachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Stilnachricht>();

}  // namespace app
