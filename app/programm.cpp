#include "app/shell/programm.hpp"

#include "app/main/ansicht.hpp"
#include "app/design/design.hpp"
#include "app/shell/abonnements.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/titel.hpp"
#include "app/shell/boot.hpp"

namespace app {

oberflaeche::Programm<Anwendung, Nachricht> programm() {
  oberflaeche::Programm<Anwendung, Nachricht> p;
  p.boot = zustand_anlegen;
  p.aktualisieren = aktualisieren;
  p.ansicht = ansicht;
  p.titel = fenstertitel;
  p.thema = thema<Anwendung>;
  p.abos = abonnements;
  p.fenstergroesse = {1380, 880};
  return p;
}

}  // namespace app
