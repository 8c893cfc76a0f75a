#pragma once
// Arms of the settings, the shortcuts, the tool probe, the manual and the book data.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/nachrichten/einstellungen.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::WerkzeugePruefen m);
Aufgabe arm(Anwendung& a, nachrichten::WerkzeugeGeprueft m);
Aufgabe arm(Anwendung& a, nachrichten::WingetInstallieren m);
Aufgabe arm(Anwendung& a, nachrichten::HandbuchVerweis m);

}  // namespace app
