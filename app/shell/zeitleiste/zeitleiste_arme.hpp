#pragma once
// Arms of the timeline panel: opening it, choosing and comparing versions, naming, restoring,
// copying and exporting them, cleaning up old ones, and the recycle bin.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/zeitleiste/nachrichten.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::ZeitleisteOeffnen m);
Aufgabe arm(Anwendung& a, nachrichten::PapierkorbOeffnen m);
Aufgabe arm(Anwendung& a, nachrichten::StandWaehlen m);
Aufgabe arm(Anwendung& a, nachrichten::SitzungUmschalten m);
Aufgabe arm(Anwendung& a, nachrichten::AenderungenZeigen m);
Aufgabe arm(Anwendung& a, nachrichten::PapierkorbAnsichtSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::StandNameEingabe m);
Aufgabe arm(Anwendung& a, nachrichten::StandBenennen m);
Aufgabe arm(Anwendung& a, nachrichten::AufraeumenFragen m);
Aufgabe arm(Anwendung& a, nachrichten::AufraeumenAbbrechen m);
Aufgabe arm(Anwendung& a, nachrichten::Aufraeumen m);
Aufgabe arm(Anwendung& a, nachrichten::SicherungsordnerZeigen m);
Aufgabe arm(Anwendung& a, nachrichten::WortzahlenVorgezaehlt m);

// The chosen version's text put to use (stand_arme.cpp).
Aufgabe arm(Anwendung& a, nachrichten::StandWiederherstellen m);
Aufgabe arm(Anwendung& a, nachrichten::PassageUebernehmen m);
Aufgabe arm(Anwendung& a, nachrichten::StandAlsKapitelEinfuegen m);
Aufgabe arm(Anwendung& a, nachrichten::GeloeschtesKapitelZurueckholen m);
Aufgabe arm(Anwendung& a, nachrichten::StandKopieren m);
Aufgabe arm(Anwendung& a, nachrichten::StandExportieren m);
Aufgabe arm(Anwendung& a, nachrichten::StandDateiSchreiben m);

// The recycle bin (papierkorb_arme.cpp).
Aufgabe arm(Anwendung& a, nachrichten::PapierkorbEintragWaehlen m);
Aufgabe arm(Anwendung& a, nachrichten::PapierkorbZurueckholen m);
Aufgabe arm(Anwendung& a, nachrichten::PapierkorbLoeschen m);

}  // namespace app
