#pragma once
// Arms of the LanguageTool server as the workbench sees it (its settings, a connection test,
// starting a local server and waiting for its first answer, stopping it), of the Ghostscript
// folder and of the tool installers.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/installation/nachrichten.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::ServerAutostartSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::ServerUrlSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::LtOrdnerSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::JavaSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::GsOrdnerSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::LtOrdnerWaehlen m);
Aufgabe arm(Anwendung& a, nachrichten::LtOrdnerGewaehlt m);
Aufgabe arm(Anwendung& a, nachrichten::LanguagetoolStarten m);
Aufgabe arm(Anwendung& a, nachrichten::LanguagetoolStartErgebnis m);
Aufgabe arm(Anwendung& a, nachrichten::LanguagetoolStoppen m);
Aufgabe arm(Anwendung& a, nachrichten::LtVerbindungTesten m);
Aufgabe arm(Anwendung& a, nachrichten::LtVerbindungErgebnis m);
Aufgabe arm(Anwendung& a, nachrichten::InstallationStarten m);
Aufgabe arm(Anwendung& a, nachrichten::InstallationFortschritt m);
Aufgabe arm(Anwendung& a, nachrichten::InstallationFertig m);
Aufgabe arm(Anwendung& a, nachrichten::TextKopieren m);

// Ends the local server on a thread of its own: its grace time is no wait for the window.
void lt_prozess_abgeben(Anwendung& a);

}  // namespace app
