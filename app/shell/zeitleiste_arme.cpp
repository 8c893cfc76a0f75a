/*
 * Hands each timeline message to its arm and instantiates the area's kind for them.
 */
#include "app/shell/nachrichten/zeitleiste.hpp"
#include "app/shell/verteilen.hpp"

namespace app {

Aufgabe bereich_aktualisieren(Anwendung& a, Zeitleistennachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Zeitleistennachricht>();

}  // namespace app
