/*
 * Keeps two hit lists in the search state, treffer for the open volume and weitere for the others,
 * and addresses both with one index that runs through treffer first. suche_ausfuehren writes the
 * editor back and refills the lists; treffer_anspringen turns an index into a hit again and
 * selects it in the editor. A hit from weitere switches the volume and repeats the search there,
 * so that the same hit turns up in treffer and is shown on the ordinary path.
 */
#include "app/shell/suchen.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <fmt/format.h>

#include "app/shell/band_oeffnen.hpp"
#include "app/shell/baende.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/navigation.hpp"
#include "app/shell/zeitleiste/vorzaehlen.hpp"

namespace app {

namespace {

namespace s = kern::suche;

std::vector<s::Band> andere_baende(const Anwendung& a) {
  std::vector<s::Band> baende;
  for (const BandEintrag& eintrag : a.band.baende) {
    auto mit_ordner = bandeintraege_mit_ordner(eintrag);
    // The open volume is searched from the book in memory, so listing it here would bring its hits
    // twice.
    if (!mit_ordner || mit_ordner->second == a.band.band_ordner) continue;
    baende.push_back({std::move(mit_ordner->first), std::move(mit_ordner->second)});
  }
  return baende;
}

// The other volumes are read when the scope first asks for them beside this open volume.
void weitere_durchsuchen(const Anwendung& a, Suche& z) {
  if (z.suchtext.empty()) return;
  // andere_neben holds the folder the cache was read beside. It is set only after a successful
  // load, so a failed one is tried again at the next search.
  if (!z.andere_baende || z.andere_neben != a.band.band_ordner) {
    auto geladen = s::baende_laden(andere_baende(a));
    if (!geladen) {
      z.andere_baende.reset();
      z.fehler = geladen.error();
      return;
    }
    z.andere_baende = std::move(*geladen);
    z.andere_neben = a.band.band_ordner;
  }
  auto weitere = s::alle_baende_durchsuchen(*z.andere_baende, z.suchtext, z.ersatz, z.optionen);
  if (weitere)
    z.weitere = std::move(*weitere);
  else
    z.fehler = weitere.error();
}

// Sets the cursor at the hit's start and drags to its end: column 4 with length 3 selects from 4
// to 7. The hit's chapter must already be in the editor.
void auswaehlen(Anwendung& a, const s::Treffer& t) {
  auto editor = a.navigation.kapitel_inhalt.schreiben();
  editor->puffer.setzen({t.zeile, t.spalte});
  editor->puffer.ziehen({t.zeile, t.spalte + t.laenge});
}

Aufgabe im_offenen_band(Anwendung& a, const s::Treffer& t) {
  // The editor must be on screen to take the focus, also when the hit is in the open chapter.
  a.navigation.bereich = Bereich::Schreiben;
  if (t.kapitel_id != a.navigation.aktuelles_kapitel) kapitel_wechseln(a, t.kapitel_id);
  auswaehlen(a, t);
  return Aufgabe::fokus("kapitel-editor");
}

// Takes w by value, because the new search clears z.weitere, the list it came from.
Aufgabe in_anderem_band(Anwendung& a, s::BandTreffer w) {
  const auto eintrag = std::find_if(a.band.baende.begin(), a.band.baende.end(),
                                    [&](const BandEintrag& e) { return e.ordner == w.ordner; });
  if (eintrag == a.band.baende.end()) return {};
  const BandEintrag ziel = *eintrag;
  if (auto gewechselt = band_wechseln_zu(a, ziel); !gewechselt) {
    a.status = fmt::format("„{}“ ließ sich nicht öffnen: {}", ziel.name, gewechselt.error());
    return {};
  }
  suche_ausfuehren(a);
  Suche& z = *a.korrektur.suchzustand;
  // The index changes with the volume, so chapter and start offset identify the hit.
  const auto gleich = std::find_if(z.treffer.begin(), z.treffer.end(), [&](const s::Treffer& t) {
    return t.kapitel_id == w.treffer.kapitel_id && t.start == w.treffer.start;
  });
  if (gleich == z.treffer.end()) return wortzahlen_vorzaehlen(a);
  z.aktueller = static_cast<std::size_t>(gleich - z.treffer.begin());
  // z.aktueller now lies within treffer, so this jump ends in im_offenen_band and switches no
  // further volume.
  return Aufgabe::stapel({wortzahlen_vorzaehlen(a), treffer_anspringen(a, z.aktueller)});
}

}  // namespace

std::size_t treffer_gesamt(const Suche& z) { return z.treffer.size() + z.weitere.size(); }

void suche_ausfuehren(Anwendung& a) {
  editor_zurueckschreiben(a);
  if (!a.korrektur.suchzustand) return;
  Suche& z = *a.korrektur.suchzustand;
  z.bestaetigen = false;
  z.fehler.reset();
  z.weitere.clear();
  std::optional<std::string_view> kapitel;
  if (z.umfang == 0) kapitel = a.navigation.aktuelles_kapitel;
  auto treffer = s::band_durchsuchen(a.band.offenes_buch, z.suchtext, z.ersatz, z.optionen, kapitel);
  if (treffer) {
    z.treffer = std::move(*treffer);
  } else {
    z.treffer.clear();
    z.fehler = treffer.error();
  }
  if (z.umfang == 2 && !z.fehler) weitere_durchsuchen(a, z);
  const std::size_t n = treffer_gesamt(z);
  // With five hits left an index of 7 falls to 4; without hits it becomes 0.
  z.aktueller = n == 0 ? 0 : std::min(z.aktueller, n - 1);
}

Aufgabe treffer_anspringen(Anwendung& a, std::size_t i) {
  if (!a.korrektur.suchzustand) return {};
  const Suche& z = *a.korrektur.suchzustand;
  if (i < z.treffer.size()) return im_offenen_band(a, s::Treffer(z.treffer[i]));
  // With 3 hits in treffer, i = 4 gives j = 1, the second entry of weitere.
  const std::size_t j = i - z.treffer.size();
  if (j >= z.weitere.size()) return {};
  return in_anderem_band(a, z.weitere[j]);
}

std::optional<std::string> einzeilige_auswahl(std::optional<std::string> text) {
  if (!text || text->empty() || text->find_first_of("\r\n") != std::string::npos) return std::nullopt;
  return text;
}

}  // namespace app
