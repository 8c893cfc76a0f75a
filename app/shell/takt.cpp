#include "app/shell/takt.hpp"

#include <fmt/format.h>

#include "app/shell/band_schreiben.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/sprach_arme.hpp"
#include "app/shell/uhrzeit.hpp"

namespace app {

namespace {

// Whole seconds since the instant; 0 when it lies after now.
std::chrono::seconds seit(Anwendung::Zeitpunkt damals, Anwendung::Zeitpunkt jetzt) {
  if (damals > jetzt) return std::chrono::seconds(0);
  return std::chrono::duration_cast<std::chrono::seconds>(jetzt - damals);
}

bool autospeichern_faellig(const Anwendung& a) {
  return a.konfig.autospeichern && ungespeichert(a) && a.band.letzte_aenderung.has_value();
}

}  // namespace

bool takt_noetig(const Anwendung& a) {
  const bool vorschau =
      a.pruefen.vorschau_faellig && a.navigation.live_vorschau && !a.pruefen.textvorschau && !a.pruefen.vorschau_laeuft;
  const bool pruefung =
      a.sprache.pruefung_faellig && !std::holds_alternative<pruefzustand::Laeuft>(a.sprache.sprachpruefung_zustand);
  return vorschau || autospeichern_faellig(a) || pruefung;
}

Aufgabe arm(Anwendung& a, nachrichten::Takt m) {
  const Anwendung::Zeitpunkt jetzt = m.jetzt;
  if (autospeichern_faellig(a) && seit(*a.band.letzte_aenderung, jetzt) >= autospeichern_nach) {
    a.band.letzte_aenderung = jetzt;
    auto r = band_schreiben(a, std::chrono::seconds(600), false);
    if (!r)
      a.status = fmt::format("Automatisches Speichern fehlgeschlagen: {}", r.error());
    else if (r->teile + r->reihenfolge + r->kapiteldaten > 0)
      a.status = fmt::format("Automatisch gespeichert um {}", uhrzeit_jetzt());
  }
  return {};
}

}  // namespace app
