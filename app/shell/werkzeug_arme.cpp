#include "app/shell/einstellungs_arme.hpp"

#include "app/bau/ghostscript.hpp"
#include "app/bau/werkzeugbefund.hpp"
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

// The build page's look-ups of programs run here, once per probe, not at every redraw.
Aufgabe arm(Anwendung& a, n::WerkzeugeGeprueft m) {
  a.einstellungen.werkzeugstand = std::move(m.stand);
  a.einstellungen.werkzeugbefunde = {werkzeug_finden("python3"), werkzeug_finden("typst"), werkzeug_finden("pandoc")};
  a.einstellungen.gs_pfad = ghostscript_finden();
  return {};
}

}  // namespace app
