#pragma once
// Arms of the help side: the manual, the about dialog, the donation page and web and mail
// addresses opened with the desktop's opener.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/nachrichten/einstellungen.hpp"
#include "app/shell/nachrichten/pruefen.hpp"

namespace app {

// Both close the command palette.
Aufgabe arm(Anwendung& a, nachrichten::HandbuchOeffnen m);
Aufgabe arm(Anwendung& a, nachrichten::UeberDialogOeffnen m);
Aufgabe arm(Anwendung& a, nachrichten::SpendenSeiteOeffnen m);
// Only an address that begins with "https://", "http://" or "mailto:" is opened.
Aufgabe arm(Anwendung& a, nachrichten::LinkOeffnen m);

// Whether the address is one the desktop's opener may get.
bool oeffenbare_adresse(std::string_view adresse);

}  // namespace app
