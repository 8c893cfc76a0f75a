#include "app/shell/einstellungsseite_arme.hpp"

namespace app {

namespace n = nachrichten;

// The page opens on its first tab and closes when it was open; nothing of it is kept.
Aufgabe arm(Anwendung& a, n::EinstellungenOeffnen) {
  a.bedienung.befehlspalette.reset();
  auto& seite = a.bedienung.einstellungen_seite;
  if (seite) seite.reset();
  else seite.emplace();
  return {};
}

Aufgabe arm(Anwendung& a, n::EinstellungenSchliessen) {
  a.bedienung.einstellungen_seite.reset();
  return {};
}

// A closed page opens on the tab; an open one keeps its other choices.
Aufgabe arm(Anwendung& a, n::EinstellungenReiterWaehlen m) {
  if (m.reiter > static_cast<std::uint8_t>(EinstellungenSeite::Tastenkuerzel)) return {};
  a.bedienung.befehlspalette.reset();
  auto& seite = a.bedienung.einstellungen_seite;
  if (!seite) seite.emplace();
  seite->reiter = static_cast<EinstellungenSeite>(m.reiter);
  return {};
}

}  // namespace app
