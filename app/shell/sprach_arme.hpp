#pragma once
// Arms of the LanguageTool check of the text and the 500 ms tick.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/nachrichten/sprache.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::Takt m);

}  // namespace app
