#pragma once
// Arms of the typesetting style editor: presets, elements, fields, resets and the sample page.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/stil/nachrichten.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::MusterUmschalten m);
Aufgabe arm(Anwendung& a, nachrichten::VoreinstellungWaehlen m);
Aufgabe arm(Anwendung& a, nachrichten::StilElementWaehlen m);
Aufgabe arm(Anwendung& a, nachrichten::StilFeldSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::StilZuruecksetzen m);
Aufgabe arm(Anwendung& a, nachrichten::MusterFarbeSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::MusterFertig m);

// Writes the style into the volume folder; the demo book writes nothing.
void satzstil_sichern(Anwendung& a);

// Sets the code-line limit from the portal rules, the volume's page and its style.
void code_grenze_setzen(Anwendung& a);

// A new sample request. One compile runs at a time: a request during it waits (the newest
// replaces an older waiting one) and starts when the running one reports.
Aufgabe muster_setzen(Anwendung& a);

}  // namespace app
