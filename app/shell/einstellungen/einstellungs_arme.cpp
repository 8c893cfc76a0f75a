#include "app/shell/einstellungen/einstellungs_arme.hpp"

#include <algorithm>

#include "app/design/design.hpp"
#include "app/shell/einstellungen/hilfe_arme.hpp"
#include "app/shell/verteilen.hpp"

namespace app {

namespace n = nachrichten;

namespace {

template <class T>
Aufgabe setzen(Anwendung& a, T Einstellungen::*feld, T wert) {
  a.konfig.*feld = std::move(wert);
  return {};
}

template <class T>
Aufgabe darstellung_setzen(Anwendung& a, T Einstellungen::*feld, T wert) {
  a.konfig.*feld = std::move(wert);
  design_waehlen(a.konfig);
  return {};
}

}  // namespace

Aufgabe arm(Anwendung& a, n::AutospeichernSetzen m) { return setzen(a, &Einstellungen::autospeichern, m.an); }
Aufgabe arm(Anwendung& a, n::TagespensumSetzen m) { return setzen(a, &Einstellungen::tagespensum, m.woerter); }
Aufgabe arm(Anwendung& a, n::SchriftartSetzen m) { return darstellung_setzen(a, &Einstellungen::schriftart, std::move(m.schriftart)); }
Aufgabe arm(Anwendung& a, n::ZeilenabstandSetzen m) { return darstellung_setzen(a, &Einstellungen::zeilenabstand, m.wert); }
Aufgabe arm(Anwendung& a, n::SchreibmaschineSetzen m) { return darstellung_setzen(a, &Einstellungen::schreibmaschine, m.an); }
Aufgabe arm(Anwendung& a, n::HellSetzen m) { return darstellung_setzen(a, &Einstellungen::hell, m.hell); }
Aufgabe arm(Anwendung& a, n::DesignSetzen m) { return darstellung_setzen(a, &Einstellungen::stil, std::move(m.design)); }
Aufgabe arm(Anwendung& a, n::SchriftgroesseSetzen m) { return darstellung_setzen(a, &Einstellungen::schriftgroesse, m.wert); }
Aufgabe arm(Anwendung& a, n::SpaltenbreiteSetzen m) { return darstellung_setzen(a, &Einstellungen::spaltenbreite, m.wert); }

// A helper that was on goes off; one that was off goes on at the end of the list.
Aufgabe arm(Anwendung& a, n::StilhelferUmschalten m) {
  if (m.helfer >= STILHELFER_SCHLUESSEL.size()) return {};
  const std::string schluessel(STILHELFER_SCHLUESSEL[m.helfer]);
  auto& liste = a.konfig.stilhelfer;
  if (auto stelle = std::ranges::find(liste, schluessel); stelle != liste.end()) liste.erase(stelle);
  else liste.push_back(schluessel);
  return {};
}

Aufgabe arm(Anwendung& a, n::StilhelferAlleAus) {
  a.konfig.stilhelfer.clear();
  return {};
}

// The next key press completes the recording; a waiting one is replaced.
Aufgabe arm(Anwendung& a, n::KuerzelAufnehmen m) {
  a.einstellungen.kuerzel_aufnahme = std::move(m.befehl);
  a.einstellungen.kuerzel_vorgemerkt.reset();
  return {};
}

// Without an entry the command's default shortcut applies again.
Aufgabe arm(Anwendung& a, n::KuerzelZuruecksetzen m) {
  a.konfig.tasten.erase(m.befehl);
  return {};
}

// An empty entry leaves the command without any shortcut.
Aufgabe arm(Anwendung& a, n::KuerzelEntfernen m) {
  a.konfig.tasten[m.befehl] = "";
  return {};
}

Aufgabe arm(Anwendung& a, n::AnleitungUmschalten m) {
  auto& seite = a.bedienung.einstellungen_seite;
  if (!seite) return {};
  if (seite->anleitung == m.werkzeug) seite->anleitung.reset();
  else seite->anleitung = m.werkzeug;
  return {};
}

// There is no winget on Linux.
Aufgabe arm(Anwendung&, n::WingetInstallieren) { return {}; }

// A link clicked inside the built-in manual changes nothing.
Aufgabe arm(Anwendung&, n::HandbuchVerweis) { return {}; }


Aufgabe bereich_aktualisieren(Anwendung& a, Einstellungsnachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Einstellungsnachricht>();

}  // namespace app
