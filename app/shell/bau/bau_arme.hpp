#pragma once
// Arms of the "Bauen" page: the one-run typesetting, the 100 ms animation tick, the volume's
// own build commands, opening an output and the PDF/X switch.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/bau/nachrichten.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::Setzen m);
Aufgabe arm(Anwendung& a, nachrichten::SetzenFortschritt m);
Aufgabe arm(Anwendung& a, nachrichten::SetzenFertig m);
Aufgabe arm(Anwendung& a, nachrichten::Animationstakt m);
Aufgabe arm(Anwendung& a, nachrichten::BauBefehlStarten m);
Aufgabe arm(Anwendung& a, nachrichten::BauAusgabeZeile m);
Aufgabe arm(Anwendung& a, nachrichten::BauenFertig m);
Aufgabe arm(Anwendung& a, nachrichten::BauenAbbrechen m);
Aufgabe arm(Anwendung& a, nachrichten::AusgabeOeffnen m);
Aufgabe arm(Anwendung& a, nachrichten::PdfxSetzen m);

// The first 1000 lines go once the log holds 3001, so a long run keeps the newest 2001.
void protokoll_anhaengen(std::vector<std::string>& protokoll, std::string zeile);

}  // namespace app
