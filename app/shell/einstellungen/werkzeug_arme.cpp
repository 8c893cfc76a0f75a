#include "app/bau/ghostscript.hpp"
#include "app/bau/werkzeugbefund.hpp"
#include "app/languagetool/im_hintergrund.hpp"
#include "app/shell/einstellungen/einstellungs_arme.hpp"

namespace app {

namespace n = nachrichten;

// The older results stay visible while the probe runs. Each probe has its number, so that one
// started earlier (the Ghostscript folder probes at each keystroke) cannot report over a newer.
Aufgabe arm(Anwendung& a, n::WerkzeugePruefen) {
  a.einstellungen.werkzeugstand.geprueft = false;
  const std::uint64_t lauf = ++a.einstellungen.werkzeug_lauf;
  return im_hintergrund<Nachricht>([java = a.konfig.java] { return werkzeuge_pruefen(java); },
                                   [lauf](std::optional<Werkzeugstand> s) {
                                     return n::WerkzeugeGeprueft{werkzeugstand_abbilden(std::move(s)), lauf};
                                   });
}

// The build page's look-ups of programs run here, once per probe, not at every redraw.
Aufgabe arm(Anwendung& a, n::WerkzeugeGeprueft m) {
  if (m.lauf != a.einstellungen.werkzeug_lauf) return {};
  a.einstellungen.werkzeugstand = std::move(m.stand);
  a.einstellungen.werkzeugbefunde = {werkzeug_finden("python3"), werkzeug_finden("typst"), werkzeug_finden("pandoc")};
  a.einstellungen.gs_pfad = ghostscript_finden();
  return {};
}

}  // namespace app
