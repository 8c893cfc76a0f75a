/*
 * Finds the open chapter by its id, lays the editor's text over it when that text is not yet
 * written back, and passes the result to one of three page builders chosen by the tab number. The
 * style analysis is fetched here only for tabs 1 and 2.
 */
#include "app/main/seitenleiste.hpp"

#include <optional>

#include "app/design/design.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/main/stilanalyse_holen.hpp"
#include "app/main/stilseite.hpp"
#include "app/main/temposeite.hpp"
#include "app/main/textseite.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

// The chapter as the editor holds it: while the editor's text is not yet written back, a copy
// of the chapter with that text.
struct GezeigtesKapitel {
  const kern::Kapitel* kapitel = nullptr;
  std::optional<kern::Kapitel> wie_im_editor;
  // Worked out at each call: a stored pointer to the copy would dangle once the struct is copied
  // or moved.
  const kern::Kapitel* gezeigt() const { return wie_im_editor ? &*wie_im_editor : kapitel; }
};

GezeigtesKapitel gezeigtes_kapitel(const Anwendung& a) {
  GezeigtesKapitel g{kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel), std::nullopt};
  if (g.kapitel && a.navigation.editor_geaendert) {
    g.wie_im_editor = *g.kapitel;
    g.wie_im_editor->text = editor_text(a.navigation.kapitel_inhalt);
  }
  return g;
}

}  // namespace

El beschriftete_zeile(std::string_view titel, El inhalt) {
  return spalte(elemente(abschnitt_titel(titel), std::move(inhalt))).abstand(8);
}

El kapitel_seitenleiste(const Anwendung& a) {
  // Kept as a named local because k may point into its copy, which has to live until the page is
  // built.
  const GezeigtesKapitel g = gezeigtes_kapitel(a);
  const kern::Kapitel* k = g.gezeigt();
  if (!k) return text("Kein Kapitel gewählt").groesse(12).farbe(aktuelle_farben().text_leise);
  switch (a.pruefen.details_reiter) {
    case 1: return tempo_seite(a, *k, *stilanalyse_holen(a, *k));
    case 2: return stil_seite(a, *stilanalyse_holen(a, *k));
    default: return text_seite(a, *k);
  }
}

}  // namespace app
