/*
 * Chooses between two previews by one flag: the typeset pages, passed on from the state of the
 * last run, or the text view, built from the editor's present content. The text view cuts the
 * chapter into blocks and reuses what Textvorschauvorrat holds from earlier builds.
 */
#include "app/main/vorschau_spalte.hpp"

#include "app/ui/vorschau/markdown_vorschau.hpp"
#include "app/ui/vorschau/satzvorschau.hpp"
#include "app/ui/vorschau/typst_bloecke.hpp"
#include "kern/markdown/kapitel.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

SatzvorschauStand satzstand(const Anwendung& a) {
  const auto& p = a.pruefen;
  return {.seiten = p.vorschau_bloecke,
          .weg = p.vorschau_weg,
          .warnungen = p.vorschau_hinweise,
          .fehler = p.vorschau_fehler,
          .seitenzahl = p.vorschau_seitenzahl,
          .generation = p.vorschau_generation,
          .laeuft = p.vorschau_laeuft};
}

// Made on first use, even through a const application, so that the cut, the blocks and the
// diagrams outlast a single build.
Textvorschauvorrat& vorrat(const Anwendung& a) {
  if (!a.textvorschau_vorrat) a.textvorschau_vorrat = std::make_shared<Textvorschauvorrat>();
  return *a.textvorschau_vorrat;
}

// A Markdown chapter is cut again only around the lines the last edit changed.
std::vector<GeteilterBlock> textbloecke(const Anwendung& a) {
  // Without an open chapter there is nothing to cut, and the view gets no blocks.
  const kern::Kapitel* k = kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel);
  if (!k) return {};
  // Typst text is cut in full on each build and leaves the stored Markdown cut untouched.
  if (kern::kapitel_ist_typst(*k)) return geteilt(typst_vorschau_bloecke(editor_text(a.navigation.kapitel_inhalt)));
  Zerlegung& z = vorrat(a).zerlegung;
  zerlegung_fortschreiben(z, a.navigation.kapitel_inhalt.lesen()->puffer);
  return z.bloecke;
}

El textvorschau(const Anwendung& a) {
  const std::size_t cursor = a.navigation.kapitel_inhalt.lesen()->puffer.cursor().zeile;
  Textvorschauvorrat& v = vorrat(a);
  MarkdownVorschau e = live_vorschau_eingaben(textbloecke(a), cursor, a.band.band_ordner.value_or(std::filesystem::path()),
                                              [&v](std::string_view quelle) { return v.diagramme.abrufen(quelle); });
  // The view borrows the block store by pointer; it belongs to the application, not to this call.
  e.vorrat = &v.bloecke;
  return spalte({textvorschau_kopf(), markdown_vorschau(std::move(e))}).abstand(0).breite(fuellen()).hoehe(fuellen());
}

}  // namespace

El vorschau_spalte(const Anwendung& a) {
  if (a.pruefen.textvorschau) return textvorschau(a);
  return satzvorschau_ansicht(satzstand(a), a.einstellungen.werkzeugstand.pandoc);
}

// No store means that the text view was never built, so nothing is pending; asking does not create
// one.
bool diagramme_ausstehend(const Anwendung& a) {
  return a.textvorschau_vorrat && a.textvorschau_vorrat->diagramme.wartet();
}

}  // namespace app
