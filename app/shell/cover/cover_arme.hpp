#pragma once
// Arms of the cover designer: every edit of the cover data is saved to .zandorel/cover.json at
// once and asks for a numbered preview; only the newest request's result is shown.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/bau/satzseiten.hpp"
#include "app/shell/cover/nachrichten.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::PortalregelnSchreiben m);
Aufgabe arm(Anwendung& a, nachrichten::CoverFeldSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::BarcodeFlaecheSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::RueckseiteSchriftAutoSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::CoverReglerSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::BildOptionSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::EinkVorschauSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::GesamtumschlagZeigen m);
Aufgabe arm(Anwendung& a, nachrichten::PortalWaehlen m);
Aufgabe arm(Anwendung& a, nachrichten::CoverBildWaehlen m);
Aufgabe arm(Anwendung& a, nachrichten::CoverBildGewaehlt m);
Aufgabe arm(Anwendung& a, nachrichten::CoverFarbvorschlag m);
Aufgabe arm(Anwendung& a, nachrichten::CoverFarbenZuruecksetzen m);
Aufgabe arm(Anwendung& a, nachrichten::CoverVorschau m);
Aufgabe arm(Anwendung& a, nachrichten::CoverExportieren m);
Aufgabe arm(Anwendung& a, nachrichten::CoverExportFertig m);
Aufgabe arm(Anwendung& a, nachrichten::CoverFarbvorschlagFertig m);
Aufgabe arm(Anwendung& a, nachrichten::IsbnSpeichern m);

// Numbers a new request and starts its job; running jobs go on, their results are dropped.
Aufgabe cover_vorschau_starten(Anwendung& a);
void graustufen_vorschau(Anwendung& a);

// The cover data's page count, else the last print's while the texts are as it read them, else
// the book's estimate.
Seitenzahl cover_seiten(const Anwendung& a);

// " +240 " is 240; anything but an optional "+" and decimal digits is 0.
std::uint32_t seitenzahl_lesen(std::string_view text);

}  // namespace app
