#include "app/shell/einstellungs_arme.hpp"

#include "app/languagetool/im_hintergrund.hpp"

namespace app {

namespace n = nachrichten;

// The older results stay visible while the probe runs.
Aufgabe arm(Anwendung& a, n::WerkzeugePruefen) {
  a.einstellungen.werkzeugstand.geprueft = false;
  return im_hintergrund<Nachricht>([] { return werkzeuge_pruefen(); },
                                   [](std::optional<Werkzeugstand> s) {
                                     return n::WerkzeugeGeprueft{werkzeugstand_abbilden(std::move(s))};
                                   });
}

Aufgabe arm(Anwendung& a, n::WerkzeugeGeprueft m) {
  a.einstellungen.werkzeugstand = std::move(m.stand);
  return {};
}

}  // namespace app
