/*
 * Turns the current state into a list of event sources, each paired with the message its events
 * become. Nothing is cancelled by hand: a source whose condition no longer holds is absent from
 * the next list.
 */
#include "app/shell/abonnements.hpp"

#include <chrono>

#include "app/shell/band/nachrichten.hpp"
#include "app/shell/bau/nachrichten.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/bedienung/tastatur.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
#include "app/shell/sprache/nachrichten.hpp"
#include "app/shell/sprache/takt.hpp"

namespace app {

using Abo = oberflaeche::Abo<Nachricht>;
namespace n = nachrichten;

// Command 0 is a valid index, so the test asks whether a value is present, not what it is.
bool animation_noetig(const Anwendung& a) { return a.bau.satz_laeuft || a.bau.laufender_befehl.has_value(); }

std::vector<Abo> abonnements(const Anwendung& a) {
  std::vector<Abo> abos;
  abos.push_back(Abo::tasten([](const oberflaeche::Tastendruck& t) -> std::optional<Nachricht> { return n::Tastatur{t}; },
                             fenstervorrang(a)));
  // The clock is read inside the lambda, so the message carries the time of its call, not the time
  // the list was built.
  if (takt_noetig(a))
    abos.push_back(Abo::takt_mit("takt", std::chrono::milliseconds(500),
                                 [] { return n::Takt{std::chrono::steady_clock::now()}; }));
  abos.push_back(Abo::schliessanfrage(n::BeendenAngefragt{}));
  if (animation_noetig(a)) abos.push_back(Abo::takt("animation", std::chrono::milliseconds(100), n::Animationstakt{}));
  abos.push_back(Abo::fenstergroesse([](float b, float h) { return n::FensterGeaendert{b, h}; }));
  if (a.pruefen.inspektor_ziehen) {
    abos.push_back(Abo::mausbewegung([](oberflaeche::Punkt p) { return n::InspektorZiehen{p.x}; }));
    abos.push_back(Abo::mausloslassen([](oberflaeche::Punkt) { return n::InspektorZiehenEnde{false}; }));
  }
  return abos;
}

}  // namespace app
