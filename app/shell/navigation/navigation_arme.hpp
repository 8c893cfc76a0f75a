#pragma once
// Arms of the writing page: choosing and paging parts and chapters, following a reference,
// jumping to a line, the editor's actions with undo and redo, the page switch, the panel toggles, the chapter's goal
// and state, and the two page shortcuts of the build and check pages.
#include "app/shell/aktualisieren.hpp"
#include "app/shell/navigation/nachrichten.hpp"

namespace app {

Aufgabe arm(Anwendung& a, nachrichten::BereichWaehlen m);
Aufgabe arm(Anwendung& a, nachrichten::TeilWaehlen m);
Aufgabe arm(Anwendung& a, nachrichten::KapitelWaehlen m);
Aufgabe arm(Anwendung& a, nachrichten::KapitelBlaettern m);
Aufgabe arm(Anwendung& a, nachrichten::VerweisFolgen m);
Aufgabe arm(Anwendung& a, nachrichten::EditorAktion m);
Aufgabe arm(Anwendung& a, nachrichten::Rueckgaengig m);
Aufgabe arm(Anwendung& a, nachrichten::Wiederholen m);
Aufgabe arm(Anwendung& a, nachrichten::FokusModusUmschalten m);
Aufgabe arm(Anwendung& a, nachrichten::SeitenleistenUmschalten m);
Aufgabe arm(Anwendung& a, nachrichten::DetailsUmschalten m);
Aufgabe arm(Anwendung& a, nachrichten::VorschauUmschalten m);
Aufgabe arm(Anwendung& a, nachrichten::ZeileAnspringen m);
Aufgabe arm(Anwendung& a, nachrichten::WortzielSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::KapitelStatusSetzen m);
Aufgabe arm(Anwendung& a, nachrichten::BauenStarten m);
Aufgabe arm(Anwendung& a, nachrichten::BuchPruefen m);

}  // namespace app
