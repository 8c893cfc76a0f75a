#include "app/shell/takt.hpp"

#include <fmt/format.h>

#include <algorithm>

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

bool autospeichern_wartet(const Anwendung& a) {
  return a.konfig.autospeichern && ungespeichert(a) && a.band.letzte_aenderung.has_value();
}

void autospeichern(Anwendung& a, Anwendung::Zeitpunkt jetzt) {
  if (seit(*a.band.letzte_aenderung, jetzt) < autospeichern_nach) return;
  a.band.letzte_aenderung = jetzt;
  auto r = band_schreiben(a, std::chrono::seconds(600), false);
  if (!r)
    a.status = fmt::format("Automatisches Speichern fehlgeschlagen: {}", r.error());
  else if (r->teile + r->reihenfolge + r->kapiteldaten > 0)
    a.status = fmt::format("Automatisch gespeichert um {}", uhrzeit_jetzt());
}

// The steps the tick carries out, each with the test whether it waits for a tick. Only these
// keep the tick running: a mark whose step is not among them would wake the window every
// 500 ms for nothing, for as long as the workbench runs.
struct Taktschritt {
  bool (*wartet)(const Anwendung&);
  void (*ausfuehren)(Anwendung&, Anwendung::Zeitpunkt);
};

constexpr Taktschritt schritte[] = {{autospeichern_wartet, autospeichern}};

}  // namespace

bool takt_noetig(const Anwendung& a) {
  return std::ranges::any_of(schritte, [&](const Taktschritt& s) { return s.wartet(a); });
}

Aufgabe arm(Anwendung& a, nachrichten::Takt m) {
  for (const Taktschritt& s : schritte)
    if (s.wartet(a)) s.ausfuehren(a, m.jetzt);
  return {};
}

}  // namespace app
