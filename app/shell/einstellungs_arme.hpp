#pragma once
// Arms that set an appearance setting: the value is stored as it comes and the appearance
// follows at once; the update step writes the settings file.
#include "app/shell/aktualisieren.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::SchreibmaschineSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::HellSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::DesignSetzen m);

}  // namespace app
