#pragma once
// Opening, closing and switching the settings page.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/bedienung/nachrichten.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::EinstellungenOeffnen m);
Aufgabe arm(Anwendung& a, nachrichten::EinstellungenSchliessen m);
Aufgabe arm(Anwendung& a, nachrichten::EinstellungenReiterWaehlen m);

}  // namespace app
