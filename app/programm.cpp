#include "app/programm.hpp"

#include <chrono>

#include "app/main/ansicht.hpp"
#include "app/main/vorschau_spalte.hpp"
#include "app/design/design.hpp"
#include "app/shell/abonnements.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/titel.hpp"
#include "app/shell/boot.hpp"
#include "app/shell/bau/nachrichten.hpp"

namespace app {

namespace {

// The text view only looks its diagrams up, so the window is drawn again until each is rendered:
// a tick the view asks for, added where view and update meet.
std::vector<oberflaeche::Abo<Nachricht>> abonnements_mit_ansicht(const Anwendung& a) {
  auto abos = abonnements(a);
  if (diagramme_ausstehend(a))
    abos.push_back(oberflaeche::Abo<Nachricht>::takt("diagramme", std::chrono::milliseconds(200), nachrichten::Animationstakt{}));
  return abos;
}

}  // namespace

oberflaeche::Programm<Anwendung, Nachricht> programm(std::optional<std::filesystem::path> startordner) {
  oberflaeche::Programm<Anwendung, Nachricht> p;
  p.boot = [startordner = std::move(startordner)] { return zustand_anlegen(startordner); };
  p.aktualisieren = aktualisieren;
  p.ansicht = ansicht;
  p.titel = fenstertitel;
  p.thema = thema<Anwendung>;
  p.abos = abonnements_mit_ansicht;
  p.fenstergroesse = {1380, 880};
  // At this size the writing page still gives the editor a readable line, with nothing beside it.
  p.mindestgroesse = {640, 480};
  return p;
}

}  // namespace app
