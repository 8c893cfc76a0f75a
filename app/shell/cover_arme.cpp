/*
 * Passes every cover message on to zum_arm and instantiates bereichsart for Covernachricht here.
 */
#include "app/shell/nachrichten/cover.hpp"
#include "app/shell/verteilen.hpp"

namespace app {

Aufgabe bereich_aktualisieren(Anwendung& a, Covernachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Covernachricht>();

}  // namespace app
