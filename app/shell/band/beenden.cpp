/*
 * Ends the workbench along several routes that meet in beenden: a close request that saves or
 * asks, a session end that does not ask, and the answers to the question boxes, whose buttons
 * carry messages that come back through the arms below. beenden writes no book text, so a caller
 * that wants it kept must run band_schreiben first.
 */
#include "app/shell/band/beenden.hpp"

#include <fmt/format.h>

#include <cstdio>

#include "app/shell/band/band_arme.hpp"
#include "app/shell/band_schreiben.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/prozess.hpp"

namespace app {

namespace n = nachrichten;

Aufgabe beenden_angefragt(Anwendung& a) {
  // The save also runs when nothing is unsaved; if it fails, the window stays open until the user
  // decides.
  if (a.konfig.autospeichern || !ungespeichert(a)) {
    auto r = band_schreiben(a, std::chrono::seconds(0), true);
    if (r) return beenden(a);
    a.dialoge.rueckfrage = Rueckfrage{
                "Speichern fehlgeschlagen",
                fmt::format("{}\n\nTrotzdem beenden? Nicht gespeicherte Änderungen gehen verloren.", r.error()),
                {{n::RueckfrageSchliessen{}, "Abbrechen", true}, {n::Beenden{}, "Trotzdem beenden", false}}};
    return {};
  }
  a.dialoge.rueckfrage = Rueckfrage{"Ungespeicherte Änderungen",
                                    "Soll vor dem Beenden gespeichert werden?",
                                    {{n::RueckfrageSchliessen{}, "Abbrechen", false},
                                     {n::Beenden{}, "Verwerfen", false},
                                     {n::SpeichernUndBeenden{}, "Speichern", true}}};
  return {};
}

Aufgabe sitzung_endet(Anwendung& a) {
  // A failed save does not stop the end: control falls through to beenden either way.
  if (ungespeichert(a))
    if (auto r = band_schreiben(a, autospeichern_abstand, false); !r)
      fmt::print(stderr, "Speichern fehlgeschlagen: {}\n", r.error());
  return beenden(a);
}

Aufgabe beenden(Anwendung& a) {
  (void)kern::buchfuehrung_speichern(a.navigation.schreibbuchfuehrung, a.band.band_ordner);
  a.installation.lt_prozess.reset();
  // The process is ended through the record, so the record may be dropped only afterwards.
  if (a.ki.ki_installation.ki_prozess) (void)prozess_beenden(a.ki.ki_installation.ki_prozess->prozess);
  a.ki.ki_installation.ki_prozess.reset();
  return Aufgabe::fenster_schliessen();
}

Aufgabe arm(Anwendung& a, n::BeendenAngefragt) { return beenden_angefragt(a); }

Aufgabe arm(Anwendung& a, n::SpeichernUndBeenden) {
  // On failure the workbench stays open and the unsaved marks remain, so saving can be tried
  // again.
  if (auto r = band_schreiben(a, std::chrono::seconds(0), true); !r) {
    a.status = fmt::format("Speichern fehlgeschlagen: {}", r.error());
    return {};
  }
  return beenden(a);
}

Aufgabe arm(Anwendung& a, n::Beenden) { return beenden(a); }

Aufgabe arm(Anwendung& a, n::SitzungEndet) { return sitzung_endet(a); }

}  // namespace app
