/*
 * Produces the typeset preview of the current chapter, switches to the text view and starts a
 * search for a given text. A refresh raises vorschau_generation and sets vorschau_laeuft; the job
 * carries the number with it, and the arm for its result lowers the flag and compares the numbers
 * before it touches the pages shown. One chapter is set at a time, but with the numbering of the
 * whole book.
 */
#include "app/shell/pruefen/vorschau_arme.hpp"

#include <string_view>

#include "app/hintergrund/satzvorschau.hpp"
#include "satz/werkzeug.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/suchen.hpp"
#include "app/shell/vorschau_folgt.hpp"
#include "kern/markdown/kapitel.hpp"
#include "satz/buchbau/md/nummern.hpp"

namespace app {

namespace n = nachrichten;

namespace {

// The number the chapter's heading prints in the book.
std::optional<std::uint32_t> eigene_nummer(const kern::Buch& buch, const satz::Nummerierung& n, const kern::Kapitel& k) {
  for (std::size_t t = 0; t < buch.teile.size(); ++t) {
    const auto& kapitel = buch.teile[t].kapitel;
    for (std::size_t i = 0; i < kapitel.size(); ++i) {
      // Compared by address, so k must be a chapter of this very book; a copy with the same id and
      // text would get no number. n.kapitel is indexed by part, then by chapter within it.
      if (&kapitel[i] == &k) return n.kapitel[t][i];
    }
  }
  return std::nullopt;
}

satz::Vorschauauftrag vorschauauftrag(const Anwendung& a, const kern::Kapitel& k) {
  const kern::Buch& buch = a.band.offenes_buch;
  // The whole book is numbered for a single chapter, since its references may point into other
  // chapters.
  satz::Nummerierung n = satz::buch_nummern(buch.teile);
  const auto nummer = eigene_nummer(buch, n, k);
  return {.text = k.text,
          .typst = kern::kapitel_ist_typst(k),
          .band = a.band.band_ordner.value_or(std::filesystem::path()),
          .nummern = std::move(n.karten),
          .nummer = nummer,
          .pandoc_erlaubt = satz::pandoc_erlaubt(a.einstellungen.werkzeugstand.pandoc)};
}

}  // namespace

Aufgabe arm(Anwendung& a, n::VorschauAktualisieren) {
  // Leaves before vorschau_faellig is cleared, so a refresh that is due stays marked while a job
  // runs.
  if (a.pruefen.vorschau_laeuft) return {};
  a.pruefen.vorschau_faellig.reset();
  editor_zurueckschreiben(a);
  const kern::Kapitel* k = kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel);
  if (!k) return {};
  // If the count goes from 4 to 5, the job carries 5, and its result is shown only while the count
  // is still 5.
  const std::uint64_t generation = ++a.pruefen.vorschau_generation;
  a.pruefen.vorschau_laeuft = true;
  return satzvorschau_erzeugen<Nachricht>(vorschauauftrag(a, *k), generation, [](VorschauErgebnis e, std::uint64_t g) {
    return Nachricht(n::VorschauFertig{std::move(e), g});
  });
}

Aufgabe arm(Anwendung& a, n::VorschauFertig m) {
  // Lowered even for an outdated result; after the return below it would otherwise stay set and
  // block each further refresh.
  a.pruefen.vorschau_laeuft = false;
  if (m.generation != a.pruefen.vorschau_generation) return {};
  if (!m.ergebnis) {
    a.pruefen.vorschau_fehler = std::move(m.ergebnis.error());
    return {};
  }
  // The first star opens the result, the second the shared pointer, so a success must carry a
  // non-null pointer.
  const Satzvorschau& v = **m.ergebnis;
  a.pruefen.vorschau_bloecke = v.seiten;
  a.pruefen.vorschau_seitenzahl = v.seitenzahl;
  a.pruefen.vorschau_weg = v.weg;
  a.pruefen.vorschau_hinweise = v.hinweise;
  a.pruefen.vorschau_fehler.reset();
  return {};
}

Aufgabe arm(Anwendung& a, n::TextvorschauSetzen m) {
  a.pruefen.textvorschau = m.text;
  return vorschau_folgt_cursor(a);
}

Aufgabe arm(Anwendung& a, n::SucheMitText m) {
  if (!a.korrektur.suchzustand) a.korrektur.suchzustand.emplace();
  Suche& z = *a.korrektur.suchzustand;
  z.suchtext = std::move(m.text);
  z.umfang = 0;
  z.aktueller = 0;
  z.andere_baende.reset();
  a.korrektur.suchleiste_offen = true;
  // The search works on the state filled above, so it runs only once the text and the position are
  // set.
  suche_ausfuehren(a);
  return Aufgabe::fokus("suchfeld");
}

}  // namespace app
