/*
 * Keeps the settings page as an optional in a.bedienung: a value means open, empty means closed.
 * Arms that open it go through seite_oeffnen, which also closes the palette, while the guide's two
 * switches act only on a page already open.
 */
#include <algorithm>

#include "app/shell/bedienung/bedien_arme.hpp"

namespace app {

namespace n = nachrichten;

namespace {

// Another overlay takes the place of the palette.
OffeneEinstellungen& seite_oeffnen(Anwendung& a) {
  a.bedienung.befehlspalette.reset();
  if (!a.bedienung.einstellungen_seite) a.bedienung.einstellungen_seite = OffeneEinstellungen{};
  return *a.bedienung.einstellungen_seite;
}

}  // namespace

Aufgabe arm(Anwendung& a, n::EinstellungenOeffnen) {
  // Read before seite_oeffnen, which fills the optional and would make every call look like a
  // closing one.
  const bool war_offen = a.bedienung.einstellungen_seite.has_value();
  seite_oeffnen(a);
  if (war_offen) a.bedienung.einstellungen_seite.reset();
  return {};
}

Aufgabe arm(Anwendung& a, n::EinstellungenSchliessen) {
  a.bedienung.einstellungen_seite.reset();
  return {};
}

Aufgabe arm(Anwendung& a, n::EinstellungenReiterWaehlen m) {
  const auto letzte = static_cast<std::uint8_t>(EinstellungenSeite::Tastenkuerzel);
  // Numbers past the last tab end at Tastenkuerzel, so the cast never yields a page beyond it.
  seite_oeffnen(a).reiter = static_cast<EinstellungenSeite>(std::min(m.reiter, letzte));
  return {};
}

Aufgabe arm(Anwendung& a, n::LtAnleitungZeigen) {
  // Dropping an open page first makes the guide start from default values.
  a.bedienung.einstellungen_seite.reset();
  OffeneEinstellungen& s = seite_oeffnen(a);
  s.lt_anleitung = true;
  s.reiter = EinstellungenSeite::Pruefung;
  return {};
}

Aufgabe arm(Anwendung& a, n::LtAnleitungUmschalten) {
  if (!a.bedienung.einstellungen_seite) return Aufgabe::unveraendert();
  a.bedienung.einstellungen_seite->lt_anleitung = !a.bedienung.einstellungen_seite->lt_anleitung;
  return {};
}

Aufgabe arm(Anwendung& a, n::LtAnleitungSystemWaehlen m) {
  if (!a.bedienung.einstellungen_seite) return Aufgabe::unveraendert();
  const auto letztes = static_cast<std::uint8_t>(Betriebssystem::MacOs);
  // With macOS as 2, a system of 7 becomes min(7, 2) = 2.
  a.bedienung.einstellungen_seite->lt_system = static_cast<Betriebssystem>(std::min(m.system, letztes));
  return {};
}

}  // namespace app
