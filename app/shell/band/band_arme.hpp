#pragma once
// Arms of opening a folder, switching volumes, saving and quitting.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/band/nachrichten.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::BandWechseln m);
Aufgabe arm(Anwendung& a, nachrichten::OrdnerOeffnen m);
Aufgabe arm(Anwendung& a, nachrichten::OrdnerGewaehlt m);
Aufgabe arm(Anwendung& a, nachrichten::Speichern m);
Aufgabe arm(Anwendung& a, nachrichten::BeendenAngefragt m);
Aufgabe arm(Anwendung& a, nachrichten::SpeichernUndBeenden m);
Aufgabe arm(Anwendung& a, nachrichten::Beenden m);
Aufgabe arm(Anwendung& a, nachrichten::SitzungEndet m);

}  // namespace app
