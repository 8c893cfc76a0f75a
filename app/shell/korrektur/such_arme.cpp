/*
 * Runs search and replace over the open chapter, the volume or all volumes. The arms change the
 * search state in a.korrektur.suchzustand and call suche_ausfuehren, so the hits follow the
 * current text and options. Replacements in the open volume stay in memory and are marked as
 * changes, while those in other volumes go to their files. Replacing everything needs two
 * AlleErsetzen messages, with the confirmation kept in the search state between them.
 */
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <expected>
#include <vector>

#include <fmt/format.h>

#include "app/shell/editor.hpp"
#include "app/shell/korrektur/korrektur_arme.hpp"
#include "app/shell/suchen.hpp"
#include "kern/speicher/struktur.hpp"

namespace app {

namespace {

namespace n = nachrichten;
namespace s = kern::suche;

template <class F>
Aufgabe aendern_und_suchen(Anwendung& a, F aendern) {
  // Without an open search the change is dropped.
  if (a.korrektur.suchzustand) aendern(*a.korrektur.suchzustand);
  suche_ausfuehren(a);
  return {};
}

// Each folder of the other volumes' hits once, in the order of their first hit.
std::vector<s::Band> baende_mit_treffern(const Suche& z) {
  std::vector<s::Band> baende;
  for (const s::BandTreffer& w : z.weitere)
    if (std::none_of(baende.begin(), baende.end(), [&](const s::Band& b) { return b.ordner == w.ordner; }))
      baende.push_back({w.band, w.ordner});
  return baende;
}

// Holds its own copies, so the pass over the other volumes uses the same text and options as the
// one over the open volume.
struct Ersetzauftrag {
  std::string suchtext, ersatz;
  s::Suchoptionen optionen;
  std::uint8_t umfang;
};

std::string ersetzungen(std::size_t anzahl) { return fmt::format("{} {}", anzahl, anzahl == 1 ? "Ersetzung" : "Ersetzungen"); }

// The status text of the replacements made; a failure in the open volume changes nothing.
// A replacement in a heading renames its chapter: card and breadcrumb read the new title at once.
void kopf_nachlesen(Anwendung& a, std::string_view kapitel_id) {
  if (const kern::Kapitel* k = kern::kapitel_finden(a.band.offenes_buch, kapitel_id)) {
    // A copy, because the call receives the book that owns this text and may change it.
    const std::string text = k->text;
    kern::kapitel_kopf_pruefen(a.band.offenes_buch, kapitel_id, text);
  }
}

// Returns an error only if the open volume fails. A failure in the other volumes comes back as an
// ordinary message, because the open volume has been changed by then and the author has to learn
// of both.
std::expected<std::string, std::string> alle_ersetzen(Anwendung& a, const Suche& z) {
  const Ersetzauftrag kopie{z.suchtext, z.ersatz, z.optionen, z.umfang};
  const std::vector<s::Band> andere = baende_mit_treffern(z);
  std::optional<std::string_view> kapitel;
  // Scope 0 limits the replacement to the open chapter; an empty optional means the whole volume.
  // The view points into a.navigation, which must not change during the call.
  if (kopie.umfang == 0) kapitel = a.navigation.aktuelles_kapitel;
  const auto ergebnis = s::band_ersetzen(a.band.offenes_buch, kopie.suchtext, kopie.ersatz, kopie.optionen, kapitel);
  if (!ergebnis) return std::unexpected(ergebnis.error());
  a.band.geaenderte_teile.insert(ergebnis->geaenderte_teile.begin(), ergebnis->geaenderte_teile.end());
  a.band.schnappschuss_erzwingen = true;
  a.band.letzte_aenderung = std::chrono::steady_clock::now();
  for (const auto& id : ergebnis->geaenderte_kapitel) kopf_nachlesen(a, id);
  // The editor holds its own text, which would be out of date if its chapter was among those
  // changed.
  if (std::ranges::find(ergebnis->geaenderte_kapitel, a.navigation.aktuelles_kapitel) != ergebnis->geaenderte_kapitel.end())
    editor_neu_laden(a);
  if (ergebnis->anzahl > 0) buch_zaehlen(a);
  std::string meldung = fmt::format(
      "{} im geöffneten Band (ungespeichert, die alte Fassung bleibt beim Speichern als Sicherung erhalten)",
      ersetzungen(ergebnis->anzahl));
  // Only scope 2 goes on to the other volumes, and only to those with hits.
  if (kopie.umfang != 2 || andere.empty()) return meldung;
  const auto weitere = s::alle_baende_ersetzen(andere, kopie.suchtext, kopie.ersatz, kopie.optionen);
  if (!weitere) return fmt::format("{}. Die anderen Bände ließen sich nicht ersetzen: {}", meldung, weitere.error());
  const auto [ersetzt, dateien] = *weitere;
  // 3 replacements here and 4 in two other volumes read "7 Ersetzungen: 3 im geöffneten Band
  // (ungespeichert), 4 in 2 weiteren Bänden".
  return fmt::format("{}: {} im geöffneten Band (ungespeichert), {} in {} weiteren {} ({} {}, gespeichert mit nummerierter "
                     "Sicherung)",
                     ersetzungen(ergebnis->anzahl + ersetzt), ergebnis->anzahl, ersetzt, andere.size(),
                     andere.size() == 1 ? "Band" : "Bänden", dateien, dateien == 1 ? "Datei" : "Dateien");
}

}  // namespace

Aufgabe arm(Anwendung& a, n::SucheOeffnen m) {
  a.bedienung.befehlspalette.reset();
  const auto auswahl = einzeilige_auswahl(auswahl_text(a.navigation.kapitel_inhalt));
  // An existing search state is kept, so its options and replacement text survive reopening.
  if (!a.korrektur.suchzustand) a.korrektur.suchzustand.emplace();
  Suche& z = *a.korrektur.suchzustand;
  z.umfang = m.alle_baende ? 2 : 0;
  z.andere_baende.reset();
  // Without a usable selection the previous search text stays.
  if (auswahl) z.suchtext = *auswahl;
  a.korrektur.suchleiste_offen = true;
  suche_ausfuehren(a);
  return Aufgabe::fokus("suchfeld");
}

Aufgabe arm(Anwendung& a, n::SuchtextSetzen m) {
  return aendern_und_suchen(a, [&](Suche& z) {
    z.suchtext = std::move(m.text);
    // The old position belonged to the hits of the old text.
    z.aktueller = 0;
  });
}

Aufgabe arm(Anwendung& a, n::ErsatztextSetzen m) {
  return aendern_und_suchen(a, [&](Suche& z) { z.ersatz = std::move(m.text); });
}

Aufgabe arm(Anwendung& a, n::GrossKleinSetzen m) {
  return aendern_und_suchen(a, [&](Suche& z) { z.optionen.gross_klein = m.an; });
}

Aufgabe arm(Anwendung& a, n::GanzeWoerterSetzen m) {
  return aendern_und_suchen(a, [&](Suche& z) { z.optionen.ganze_woerter = m.an; });
}

Aufgabe arm(Anwendung& a, n::RegexSetzen m) {
  return aendern_und_suchen(a, [&](Suche& z) { z.optionen.regex = m.an; });
}

Aufgabe arm(Anwendung& a, n::SuchbereichSetzen m) {
  return aendern_und_suchen(a, [&](Suche& z) {
    // Choosing the same scope again keeps what is stored for the other volumes.
    if (z.umfang != m.umfang) z.andere_baende.reset();
    z.umfang = m.umfang;
  });
}

Aufgabe arm(Anwendung& a, n::AlleErsetzenAbbrechen) {
  if (a.korrektur.suchzustand) a.korrektur.suchzustand->bestaetigen = false;
  return {};
}

Aufgabe arm(Anwendung& a, n::SuchtrefferWaehlen m) {
  // An index past the last hit is not stored as the current one.
  if (a.korrektur.suchzustand && m.index < treffer_gesamt(*a.korrektur.suchzustand))
    a.korrektur.suchzustand->aktueller = m.index;
  a.korrektur.suchleiste_offen = false;
  return treffer_anspringen(a, m.index);
}

Aufgabe arm(Anwendung& a, n::SuchtrefferSpringen m) {
  // Searches first, so the count and the jump fit the text as it is now.
  suche_ausfuehren(a);
  if (!a.korrektur.suchzustand) return {};
  Suche& z = *a.korrektur.suchzustand;
  const auto anzahl = static_cast<std::int64_t>(treffer_gesamt(z));
  if (anzahl == 0) {
    a.status = "Keine Treffer";
    return {};
  }
  // With 5 hits, current hit 0 and step -1, the remainder is -1; adding 5 gives 4, shown as
  // "Treffer 5 von 5".
  std::int64_t i = (static_cast<std::int64_t>(z.aktueller) + m.schritt) % anzahl;
  if (i < 0) i += anzahl;
  z.aktueller = static_cast<std::size_t>(i);
  a.status = fmt::format("Treffer {} von {}", i + 1, anzahl);
  return treffer_anspringen(a, z.aktueller);
}

Aufgabe arm(Anwendung& a, n::ErsetzenEinzeln) {
  suche_ausfuehren(a);
  if (!a.korrektur.suchzustand) return {};
  const Suche& z = *a.korrektur.suchzustand;
  // Replaces only hits in z.treffer, which are applied to the open volume; a current hit beyond
  // that list is left alone.
  if (z.aktueller >= z.treffer.size()) return {};
  // A copy, so the hit does not depend on the list that later searches refill.
  const s::Treffer t = z.treffer[z.aktueller];
  const auto teil = s::kapitel_ersetzen(a.band.offenes_buch, t);
  if (!teil) return {};
  a.band.geaenderte_teile.insert(*teil);
  a.band.letzte_aenderung = std::chrono::steady_clock::now();
  kopf_nachlesen(a, t.kapitel_id);
  if (t.kapitel_id == a.navigation.aktuelles_kapitel) editor_neu_laden(a);
  buch_zaehlen(a);
  // The replacement can shift the hits behind it, so their positions are determined anew.
  suche_ausfuehren(a);
  return {};
}

Aufgabe arm(Anwendung& a, n::AlleErsetzen) {
  // Read before the search, so the decision does not depend on what the search does to the flag.
  const bool bestaetigt = a.korrektur.suchzustand && a.korrektur.suchzustand->bestaetigen;
  suche_ausfuehren(a);
  if (!a.korrektur.suchzustand) return {};
  Suche& z = *a.korrektur.suchzustand;
  // No hits or a faulty search ends here, without asking for confirmation.
  if (treffer_gesamt(z) == 0 || z.fehler) return {};
  if (!bestaetigt) {
    z.bestaetigen = true;
    return {};
  }
  auto meldung = alle_ersetzen(a, z);
  if (!meldung) {
    a.status = std::move(meldung.error());
    return {};
  }
  // The stored state of the other volumes dates from before the replacement; it is dropped so that
  // the search below starts without it.
  z.andere_baende.reset();
  suche_ausfuehren(a);
  // Set after the search, so the report is the last status written.
  a.status = std::move(*meldung);
  return {};
}

}  // namespace app
