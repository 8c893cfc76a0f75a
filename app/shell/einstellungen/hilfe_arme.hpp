#pragma once
// Arms of the help side: the manual, the about dialog and the donation page.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"

namespace app {

// Both close the command palette.
Aufgabe arm(Anwendung& a, nachrichten::HandbuchOeffnen m);
Aufgabe arm(Anwendung& a, nachrichten::UeberDialogOeffnen m);
Aufgabe arm(Anwendung& a, nachrichten::SpendenSeiteOeffnen m);

}  // namespace app
