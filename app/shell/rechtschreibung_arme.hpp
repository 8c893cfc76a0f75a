#pragma once
// Arms of loading the spelling dictionary.
#include "app/shell/aktualisieren.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::RechtschreibungLaden m);
Aufgabe arm(Anwendung& a, nachrichten::WoerterbuchGeladen m);

}  // namespace app
