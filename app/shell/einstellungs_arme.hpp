#pragma once
// Arms of the settings, the shortcuts, the tool probe, the manual and the book data. The
// appearance arms store the value as it comes and the appearance follows at once; the update
// step writes the settings file.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/nachrichten/einstellungen.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::WerkzeugePruefen m);
Aufgabe arm(Anwendung& a, nachrichten::WerkzeugeGeprueft m);
Aufgabe arm(Anwendung& a, nachrichten::WingetInstallieren m);
Aufgabe arm(Anwendung& a, nachrichten::HandbuchVerweis m);
Aufgabe arm(Anwendung& a, nachrichten::SchreibmaschineSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::HellSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::DesignSetzen m);

}  // namespace app
