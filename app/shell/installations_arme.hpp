#pragma once
// Arms of the LanguageTool server as the workbench sees it (a connection test, starting a local
// server and waiting for its first answer, stopping it) and of the tool installers.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/nachrichten/installation.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::LanguagetoolStarten m);
Aufgabe arm(Anwendung& a, nachrichten::LanguagetoolStartErgebnis m);
Aufgabe arm(Anwendung& a, nachrichten::LanguagetoolStoppen m);
Aufgabe arm(Anwendung& a, nachrichten::LtVerbindungTesten m);
Aufgabe arm(Anwendung& a, nachrichten::LtVerbindungErgebnis m);

}  // namespace app
