/*
 * Applies appearance changes and routes the area's messages: each enters through the area's update
 * function and is matched to its overload by type, and the appearance ones share a helper.
 */
#include "app/shell/einstellungs_arme.hpp"

#include "app/design/design.hpp"
#include "app/shell/hilfe_arme.hpp"
#include "app/shell/verteilen.hpp"

namespace app {

namespace n = nachrichten;

namespace {

// The member pointer picks the field, so one body serves switches and texts alike.
template <class T>
Aufgabe darstellung_setzen(Anwendung& a, T Einstellungen::*feld, T wert) {
  a.konfig.*feld = std::move(wert);
  // Reads the settings as a whole, so the new value must be stored first.
  design_waehlen(a.konfig);
  return {};
}

}  // namespace

Aufgabe arm(Anwendung& a, n::SchreibmaschineSetzen m) { return darstellung_setzen(a, &Einstellungen::schreibmaschine, m.an); }
Aufgabe arm(Anwendung& a, n::HellSetzen m) { return darstellung_setzen(a, &Einstellungen::hell, m.hell); }
Aufgabe arm(Anwendung& a, n::DesignSetzen m) { return darstellung_setzen(a, &Einstellungen::stil, std::move(m.design)); }

// There is no winget on Linux.
Aufgabe arm(Anwendung&, n::WingetInstallieren) { return {}; }

// A link clicked inside the built-in manual changes nothing.
Aufgabe arm(Anwendung&, n::HandbuchVerweis) { return {}; }

Aufgabe bereich_aktualisieren(Anwendung& a, Einstellungsnachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Einstellungsnachricht>();

}  // namespace app
