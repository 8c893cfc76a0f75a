#pragma once
// Arms of the AI rephrasing, its settings, the local AI server and the hardware probe.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/ki/nachrichten.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::HardwareErkannt m);

// The rephrase box beside the editor.
Aufgabe arm(Anwendung& a, nachrichten::KiUmformulieren m);
Aufgabe arm(Anwendung& a, nachrichten::KiSatzUmformulieren m);
Aufgabe arm(Anwendung& a, nachrichten::KiAntwort m);
Aufgabe arm(Anwendung& a, nachrichten::KiVorschlagUebernehmen m);
Aufgabe arm(Anwendung& a, nachrichten::KiBoxSchliessen m);

// The settings.
Aufgabe arm(Anwendung& a, nachrichten::KiAktivSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::KiUrlSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::KiModellSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::KiModellWaehlen m);
Aufgabe arm(Anwendung& a, nachrichten::KiVorlageSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::KiEigenerPromptSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::KiVariantenSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::KiTemperaturSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::KiAutostartSetzen m);

// The server: its probe, the local one's start, stop and download.
Aufgabe arm(Anwendung& a, nachrichten::KiServerPruefen m);
Aufgabe arm(Anwendung& a, nachrichten::KiServerZustand m);
Aufgabe arm(Anwendung& a, nachrichten::KiServerStarten m);
Aufgabe arm(Anwendung& a, nachrichten::KiServerStoppen m);
Aufgabe arm(Anwendung& a, nachrichten::KiEmpfehlungHerunterladen m);
Aufgabe arm(Anwendung& a, nachrichten::KiModellHerunterladen m);
Aufgabe arm(Anwendung& a, nachrichten::KiDownloadFortschritt m);
Aufgabe arm(Anwendung& a, nachrichten::KiDownloadFertig m);

}  // namespace app
