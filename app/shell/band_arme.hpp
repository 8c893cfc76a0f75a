#pragma once
// Arms of opening a folder, switching volumes and saving.
#include "app/shell/aktualisieren.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::BandWechseln m);
Aufgabe arm(Anwendung& a, nachrichten::OrdnerOeffnen m);
Aufgabe arm(Anwendung& a, nachrichten::OrdnerGewaehlt m);
Aufgabe arm(Anwendung& a, nachrichten::Speichern m);

}  // namespace app
