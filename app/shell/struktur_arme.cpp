/*
 * Passes a Strukturnachricht on to zum_arm and instantiates bereichsart for that type.
 */
#include "app/shell/nachrichten/struktur.hpp"
#include "app/shell/verteilen.hpp"

namespace app {

Aufgabe bereich_aktualisieren(Anwendung& a, Strukturnachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Strukturnachricht>();

}  // namespace app
