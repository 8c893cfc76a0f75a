#include "app/shell/sprache/takt.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "app/shell/band_schreiben.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/pruefen/vorschau_arme.hpp"
#include "app/shell/sprache/sprach_arme.hpp"
#include "app/shell/uhrzeit.hpp"

namespace app {

namespace {

using Zeitpunkt = Anwendung::Zeitpunkt;

// The time since the instant; 0 when it lies after now.
std::chrono::nanoseconds vergangen(Zeitpunkt damals, Zeitpunkt jetzt) {
  if (damals > jetzt) return std::chrono::nanoseconds(0);
  return jetzt - damals;
}

// Whole seconds since the instant.
std::chrono::seconds seit(Zeitpunkt damals, Zeitpunkt jetzt) {
  return std::chrono::duration_cast<std::chrono::seconds>(vergangen(damals, jetzt));
}

bool vorschau_wartet(const Anwendung& a) {
  return a.pruefen.vorschau_faellig && a.navigation.live_vorschau && !a.pruefen.textvorschau && !a.pruefen.vorschau_laeuft;
}

std::optional<Aufgabe> vorschau(Anwendung& a, Zeitpunkt jetzt) {
  if (vergangen(*a.pruefen.vorschau_faellig, jetzt) < vorschau_nach) return std::nullopt;
  return aktualisieren(a, nachrichten::VorschauAktualisieren{});
}

bool autospeichern_wartet(const Anwendung& a) {
  return a.konfig.autospeichern && ungespeichert(a) && a.band.letzte_aenderung.has_value();
}

std::optional<Aufgabe> autospeichern(Anwendung& a, Zeitpunkt jetzt) {
  if (seit(*a.band.letzte_aenderung, jetzt) < autospeichern_nach) return std::nullopt;
  a.band.letzte_aenderung = jetzt;
  auto r = band_schreiben(a, autospeichern_abstand, false);
  if (!r)
    a.status = fmt::format("Automatisches Speichern fehlgeschlagen: {}", r.error());
  else if (r->teile + r->reihenfolge + r->kapiteldaten > 0)
    a.status = mit_aussen_meldung(fmt::format("Automatisch gespeichert um {}", uhrzeit_jetzt()), *r);
  return std::nullopt;
}

bool pruefung_wartet(const Anwendung& a) {
  return a.sprache.pruefung_faellig && !std::holds_alternative<pruefzustand::Laeuft>(a.sprache.sprachpruefung_zustand);
}

std::optional<Aufgabe> pruefung(Anwendung& a, Zeitpunkt jetzt) {
  if (vergangen(*a.sprache.pruefung_faellig, jetzt) < pruefen_nach) return std::nullopt;
  return aktualisieren(a, nachrichten::SprachpruefungStarten{});
}

// The steps the tick carries out, each with the test whether it waits for a tick. Only these
// keep the tick running: a mark whose step is not among them would wake the window every
// 500 ms for nothing, for as long as the workbench runs. A step that hands back a task ends the
// tick: the steps after it wait for a later one.
struct Taktschritt {
  bool (*wartet)(const Anwendung&);
  std::optional<Aufgabe> (*ausfuehren)(Anwendung&, Zeitpunkt);
};

constexpr Taktschritt schritte[] = {
    {vorschau_wartet, vorschau}, {autospeichern_wartet, autospeichern}, {pruefung_wartet, pruefung}};

}  // namespace

bool takt_noetig(const Anwendung& a) {
  return std::ranges::any_of(schritte, [&](const Taktschritt& s) { return s.wartet(a); });
}

Aufgabe arm(Anwendung& a, nachrichten::Takt m) {
  for (const Taktschritt& s : schritte)
    if (s.wartet(a))
      if (auto aufgabe = s.ausfuehren(a, m.jetzt)) return std::move(*aufgabe);
  return {};
}

}  // namespace app
