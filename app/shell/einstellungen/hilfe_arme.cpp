/*
 * Opens the manual and the about dialog by setting a flag in the shared state, while the donation
 * page goes to an external opener.
 */
#include "app/shell/einstellungen/hilfe_arme.hpp"

#include "app/bau/oeffnen.hpp"
#include "app/version.hpp"

namespace app {

namespace n = nachrichten;

Aufgabe arm(Anwendung& a, n::HandbuchOeffnen) {
  a.bedienung.befehlspalette.reset();
  a.einstellungen.handbuch_offen = true;
  return {};
}

Aufgabe arm(Anwendung& a, n::UeberDialogOeffnen) {
  a.bedienung.befehlspalette.reset();
  a.einstellungen.ueber_offen = true;
  return {};
}

Aufgabe arm(Anwendung&, n::SpendenSeiteOeffnen) {
  extern_oeffnen(spenden_seite);
  return {};
}

}  // namespace app
