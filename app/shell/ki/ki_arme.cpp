/*
 * Hands a KiNachricht to zum_arm and instantiates bereichsart for that area.
 */
#include "app/shell/ki/ki_arme.hpp"

#include "app/shell/verteilen.hpp"

namespace app {

Aufgabe bereich_aktualisieren(Anwendung& a, KiNachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<KiNachricht>();

}  // namespace app
