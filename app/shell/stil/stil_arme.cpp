/*
 * Edits the typesetting style and keeps its sample page up to date. A change to the style is
 * saved, then the code line limit is worked out again, then a new sample is asked for. At most one
 * sample compile runs at a time: muster_laeuft marks it, muster_wartet remembers that a newer
 * request came meanwhile, and muster_generation tells whether an answer belongs to the newest
 * request.
 */
#include "app/shell/stil/stil_arme.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/hintergrund/satzvorschau.hpp"
#include "app/shell/verteilen.hpp"
#include "satz/buchbau/mod/voreinstellungen.hpp"
#include "satz/buchbau/pdf/codespalte.hpp"
#include "satz/buchbau/pdf/stilmuster.hpp"

namespace app {

namespace n = nachrichten;

namespace {

// With no element chosen, edits and resets act on "text".
std::string bearbeitetes_element(const Anwendung& a) { return a.stil.stil_element.empty() ? "text" : a.stil.stil_element; }

// The sample page is typeset on a worker; its answer carries the generation it was asked for.
Aufgabe muster_auftrag(const Anwendung& a) {
  auto [typst, dateien] = satz::stilmuster_setzen(a.stil.satzstil, a.stil.muster_farbig);
  return muster_rendern<Nachricht>(Musterquelle{std::move(typst), std::move(dateien)}, a.stil.muster_generation,
                                   [](MusterErgebnis e, std::uint64_t generation) {
                                     return n::MusterFertig{std::move(e), generation};
                                   });
}

Aufgabe stil_geaendert(Anwendung& a) {
  satzstil_sichern(a);
  code_grenze_setzen(a);
  return muster_setzen(a);
}

}  // namespace

// Without a volume folder the style lives in memory only. A failed write is reported in
// satz_meldung and the edited style stays in use.
void satzstil_sichern(Anwendung& a) {
  if (!a.band.band_ordner) return;
  if (auto geschrieben = satz::satzstil_speichern(a.stil.satzstil, *a.band.band_ordner); !geschrieben)
    a.bau.satz_meldung = fmt::format("Gestaltung nicht gespeichert: {}", geschrieben.error());
}

void code_grenze_setzen(Anwendung& a) {
  // The stricter limit wins: if the portal allows 80 characters and the column holds 72, the limit
  // is 72.
  a.stil.code_grenze =
      std::min(a.cover.portalregeln.code_zeilenlaenge, satz::code_zeichen(a.stil.satzprofil, a.stil.satzstil));
}

Aufgabe muster_setzen(Anwendung& a) {
  // Counted up even while a compile runs, which makes that compile's answer outdated. If request 1
  // runs and 2 and 3 arrive, answer 1 is not shown and a single further compile starts, with
  // number 3.
  ++a.stil.muster_generation;
  if (a.stil.muster_laeuft) {
    a.stil.muster_wartet = true;
    return {};
  }
  a.stil.muster_laeuft = true;
  return muster_auftrag(a);
}

Aufgabe arm(Anwendung& a, n::MusterUmschalten) {
  a.stil.muster_offen = !a.stil.muster_offen;
  return a.stil.muster_offen ? muster_setzen(a) : Aufgabe{};
}

Aufgabe arm(Anwendung& a, n::VoreinstellungWaehlen m) {
  auto vorlagen = satz::voreinstellungen();
  const auto gefunden = std::ranges::find(vorlagen, m.name, &satz::Voreinstellung::name);
  // An unknown name leaves the style as it is and saves nothing.
  if (gefunden == vorlagen.end()) return {};
  a.stil.satzstil = std::move(gefunden->stil);
  return stil_geaendert(a);
}

Aufgabe arm(Anwendung& a, n::StilElementWaehlen m) {
  a.stil.stil_element = std::move(m.element);
  return {};
}

Aufgabe arm(Anwendung& a, n::StilFeldSetzen m) {
  satz::stil_setzen(a.stil.satzstil, bearbeitetes_element(a), m.feld, m.wert);
  return stil_geaendert(a);
}

Aufgabe arm(Anwendung& a, n::StilZuruecksetzen m) {
  if (m.alle)
    a.stil.satzstil = {};
  else
    a.stil.satzstil.formate.erase(bearbeitetes_element(a));
  return stil_geaendert(a);
}

Aufgabe arm(Anwendung& a, n::MusterFarbeSetzen m) {
  a.stil.muster_farbig = m.farbig;
  return muster_setzen(a);
}

// The running compile has reported, whatever its number: a waiting request starts now, and only
// the newest request's result is shown.
Aufgabe arm(Anwendung& a, n::MusterFertig m) {
  // Cleared for outdated answers too, otherwise no later sample could start.
  a.stil.muster_laeuft = false;
  if (m.generation == a.stil.muster_generation) {
    if (m.ergebnis) {
      // The pages are shared as const, so they are copied into the state here.
      a.stil.muster_seiten = **m.ergebnis;
      a.stil.muster_fehler.clear();
    } else {
      // The old pages go, so that they do not stand beside an error about a newer style.
      a.stil.muster_seiten.clear();
      a.stil.muster_fehler = fmt::format("Muster nicht setzbar: {}", m.ergebnis.error());
    }
  }
  if (!a.stil.muster_wartet) return {};
  a.stil.muster_wartet = false;
  a.stil.muster_laeuft = true;
  // The job is built from the style as it is now, so changes made while waiting are all in this
  // one compile.
  return muster_auftrag(a);
}

Aufgabe bereich_aktualisieren(Anwendung& a, Stilnachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Stilnachricht>();

}  // namespace app
