#include "app/shell/hilfe_arme.hpp"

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

bool oeffenbare_adresse(std::string_view adresse) {
  return adresse.starts_with("https://") || adresse.starts_with("http://") || adresse.starts_with("mailto:");
}

// Anything else (a file path, a "javascript:" link from a chapter) would reach the desktop's
// opener as a command to run or a file to open.
Aufgabe arm(Anwendung&, n::LinkOeffnen m) {
  if (oeffenbare_adresse(m.adresse)) extern_oeffnen(m.adresse);
  return {};
}

}  // namespace app
