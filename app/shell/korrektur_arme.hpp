#pragma once
// Arms of the spelling check, search and replace, and the chapter notes.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/nachrichten/korrektur.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::RechtschreibungLaden m);
Aufgabe arm(Anwendung& a, nachrichten::WoerterbuchGeladen m);

}  // namespace app
