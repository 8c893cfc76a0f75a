#include "app/shell/stil_arme.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/hintergrund/satzvorschau.hpp"
#include "satz/buchbau/mod/voreinstellungen.hpp"
#include "satz/buchbau/pdf/stilmuster.hpp"

namespace app {

namespace n = nachrichten;

namespace {

std::string bearbeitetes_element(const Anwendung& a) { return a.stil_element.empty() ? "text" : a.stil_element; }

// The sample page is typeset on a worker; its answer carries the generation it was asked for.
Aufgabe muster_auftrag(const Anwendung& a) {
  auto [typst, dateien] = satz::stilmuster_setzen(a.satzstil, a.muster_farbig);
  return muster_rendern<Nachricht>(Musterquelle{std::move(typst), std::move(dateien)}, a.muster_generation,
                                   [](MusterErgebnis e, std::uint64_t generation) {
                                     return n::MusterFertig{std::move(e), generation};
                                   });
}

Aufgabe stil_geaendert(Anwendung& a) {
  satzstil_sichern(a);
  return muster_setzen(a);
}

}  // namespace

void satzstil_sichern(Anwendung& a) {
  if (!a.band_ordner) return;
  if (auto geschrieben = satz::satzstil_speichern(a.satzstil, *a.band_ordner); !geschrieben)
    a.satz_meldung = fmt::format("Gestaltung nicht gespeichert: {}", geschrieben.error());
}

Aufgabe muster_setzen(Anwendung& a) {
  ++a.muster_generation;
  if (a.muster_laeuft) {
    a.muster_wartet = true;
    return {};
  }
  a.muster_laeuft = true;
  return muster_auftrag(a);
}

Aufgabe arm(Anwendung& a, n::MusterUmschalten) {
  a.muster_offen = !a.muster_offen;
  return a.muster_offen ? muster_setzen(a) : Aufgabe{};
}

Aufgabe arm(Anwendung& a, n::VoreinstellungWaehlen m) {
  auto vorlagen = satz::voreinstellungen();
  const auto gefunden = std::ranges::find(vorlagen, m.name, &satz::Voreinstellung::name);
  if (gefunden == vorlagen.end()) return {};
  a.satzstil = std::move(gefunden->stil);
  return stil_geaendert(a);
}

Aufgabe arm(Anwendung& a, n::StilElementWaehlen m) {
  a.stil_element = std::move(m.element);
  return {};
}

Aufgabe arm(Anwendung& a, n::StilFeldSetzen m) {
  satz::stil_setzen(a.satzstil, bearbeitetes_element(a), m.feld, m.wert);
  return stil_geaendert(a);
}

Aufgabe arm(Anwendung& a, n::StilZuruecksetzen m) {
  if (m.alle)
    a.satzstil = {};
  else
    a.satzstil.formate.erase(bearbeitetes_element(a));
  return stil_geaendert(a);
}

Aufgabe arm(Anwendung& a, n::MusterFarbeSetzen m) {
  a.muster_farbig = m.farbig;
  return muster_setzen(a);
}

// The running compile has reported, whatever its number: a waiting request starts now, and only
// the newest request's result is shown.
Aufgabe arm(Anwendung& a, n::MusterFertig m) {
  a.muster_laeuft = false;
  if (m.generation == a.muster_generation) {
    if (m.ergebnis) {
      a.muster_seiten = **m.ergebnis;
      a.muster_fehler.clear();
    } else {
      a.muster_seiten.clear();
      a.muster_fehler = fmt::format("Muster nicht setzbar: {}", m.ergebnis.error());
    }
  }
  if (!a.muster_wartet) return {};
  a.muster_wartet = false;
  a.muster_laeuft = true;
  return muster_auftrag(a);
}

}  // namespace app
