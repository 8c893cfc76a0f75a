/*
 * Turns the messages of opening, switching and saving into state changes; a failed step ends in
 * the status line and returns an empty task. The folder dialog only yields an OrdnerGewaehlt
 * message, and both ways of opening a volume meet in band_wechseln_zu before the words are counted
 * ahead.
 */
#include "app/shell/band/band_arme.hpp"

#include <fmt/format.h>

#include "app/shell/band_oeffnen.hpp"
#include "app/shell/band_schreiben.hpp"
#include "app/shell/letzter_ordner.hpp"
#include "app/shell/verteilen.hpp"
#include "app/shell/zeitleiste/vorzaehlen.hpp"

namespace app {

namespace n = nachrichten;

Aufgabe arm(Anwendung& a, n::BandWechseln m) {
  if (auto r = band_wechseln_zu(a, m.band); !r) {
    a.status = fmt::format("„{}“ ließ sich nicht öffnen: {}", m.band.name, r.error());
    return {};
  }
  return wortzahlen_vorzaehlen(a);
}

Aufgabe arm(Anwendung&, n::OrdnerOeffnen) {
  return Aufgabe::dialog(oberflaeche::DialogArt::Ordner, "Ordner mit Buchprojekt öffnen", {}, "",
                         [](std::optional<std::filesystem::path> p) { return n::OrdnerGewaehlt{std::move(p)}; });
}

Aufgabe arm(Anwendung& a, n::OrdnerGewaehlt m) {
  // A cancelled dialog leaves the state and the status line as they were.
  if (!m.ordner) return {};
  auto aufgeloest = ordner_aufloesen(*m.ordner);
  if (!aufgeloest) {
    a.status = aufgeloest.error();
    return {};
  }
  // The pick list lists the open volume's series: it changes only once the new volume is open.
  auto& [baende, band] = *aufgeloest;
  if (auto r = band_wechseln_zu(a, band); !r) {
    a.status = r.error();
    return {};
  }
  a.band.baende = std::move(baende);
  letzten_ordner_merken(*m.ordner);
  return wortzahlen_vorzaehlen(a);
}

Aufgabe arm(Anwendung& a, n::Speichern) {
  // Must run before speichern_meldung, which reads the alter_stand_gesichert mark that this save
  // resets and sets anew.
  const auto ergebnis = band_schreiben(a, std::chrono::seconds(0), true);
  a.status = speichern_meldung(a, ergebnis);
  return {};
}

Aufgabe bereich_aktualisieren(Anwendung& a, Bandnachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Bandnachricht>();

}  // namespace app
