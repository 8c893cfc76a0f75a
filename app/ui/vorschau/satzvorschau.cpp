/*
 * Builds the typeset preview pane as a fresh element tree from a render state it only reads: a
 * header of status, error, Pandoc notice and warnings over a scrolling column of page images.
 * Nothing is kept between calls, so whoever holds the state has to ask for the view again after
 * changing it. Input leaves only as the message a button carries when pressed.
 */
#include "app/ui/vorschau/satzvorschau.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "app/ui/zusatz/bausteine.hpp"
#include "app/design/design.hpp"
#include "app/design/optik.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
#include "app/ui/zusatz/fokus.hpp"
#include "app/ui/vorschau/beschriftung.hpp"
#include "plattform/oberflaeche/bausteine.hpp"
#include "satz/werkzeug.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
using oberflaeche::Ausrichtung;

// The header shows the first warnings up to this number and drops the others without saying so.
constexpr std::size_t gezeigte_warnungen = 3;

// The flag names the view to switch to, not the current one: true asks for the text preview, false
// for the typeset pages.
El artknopf(std::string beschriftung, bool text_vorschau) {
  return knopf(text(std::move(beschriftung)).groesse(11).zeilenhoehe(1.3f))
      .innenabstand({2, 8})
      .optik(optik_knopf)
      .bei_druck(n::TextvorschauSetzen{text_vorschau});
}

// The order of the tests matters: a running render hides the last result's line, and an empty
// `weg` means there is no page count worth showing yet.
El statuszeile(const SatzvorschauStand& s) {
  const auto& f = aktuelle_farben();
  if (s.laeuft) return beschriftung("setze …", 11, f.warnung);
  if (!s.weg.empty()) return beschriftung(fmt::format("{} · {}", s.weg, seiten_text(s.seitenzahl)), 11, f.text_leise);
  return beschriftung("wird gesetzt …", 11, f.text_leise);
}

// Why the built-in translator sets the pages in Pandoc's place, or nothing when Pandoc does.
std::optional<std::string> pandoc_hinweis(const std::optional<std::string>& pandoc) {
  // No version and a version that is too old get different texts, because one asks for an
  // installation and the other for an update.
  if (!pandoc)
    return "Pandoc fehlt: Es setzt der eingebaute Übersetzer. Für denselben Weg wie die Bauskripte Pandoc installieren "
           "(Einstellungen → Werkzeuge, Symbol ⓘ).";
  if (satz::pandoc_erlaubt(pandoc)) return std::nullopt;
  return fmt::format("Pandoc {} ist zu alt (nötig ist Version 3 oder neuer): Es setzt der eingebaute Übersetzer. Für denselben "
                     "Weg wie die Bauskripte ein neueres Pandoc installieren (Einstellungen → Werkzeuge, Symbol ⓘ).",
                     *pandoc);
}

El kopf(const SatzvorschauStand& s, const std::optional<std::string>& pandoc) {
  const auto& f = aktuelle_farben();
  std::vector<El> teile{
      zeile({beschriftung("Satzvorschau", 10, f.text_leise), platz_fuellen(),
             mit_hinweis(artknopf("Text", true), "Zur schnellen Text-Vorschau wechseln")})
          .abstand(8)
          .ausrichtung_y(Ausrichtung::Mitte),
      statuszeile(s)};
  // An error adds a line and removes nothing, so the pages below may be older than the failure.
  if (s.fehler) teile.push_back(beschriftung(fmt::format("Nicht gesetzt: {}", *s.fehler), 12, f.gefahr));
  if (auto hinweis = pandoc_hinweis(pandoc)) teile.push_back(beschriftung(std::move(*hinweis), 11, f.warnung));
  for (std::size_t i = 0; i < std::min(s.warnungen.size(), gezeigte_warnungen); ++i)
    teile.push_back(beschriftung(s.warnungen[i], 10, f.text_leise));
  return behaelter(spalte(std::move(teile)).abstand(4)).innenabstand({8, 12});
}

El seiten(const SatzvorschauStand& s) {
  std::vector<El> eintraege;
  for (const auto& seite : s.seiten)
    eintraege.push_back(behaelter(bild_raster(seite)).innenabstand(1).optik(optik_karte));
  // The comparison comes first because the subtraction is unsigned and would wrap. With 30 pages
  // set and 24 held, the line speaks of 6 and "werden"; with 25 it speaks of 1 and "wird".
  if (s.seitenzahl > s.seiten.size())
    eintraege.push_back(beschriftung(fmt::format("… weitere {} {} nicht angezeigt", seiten_text(s.seitenzahl - s.seiten.size()),
                                                 s.seitenzahl - s.seiten.size() == 1 ? "wird" : "werden"),
                              11, aktuelle_farben().text_leise));
  return rollbereich(behaelter(spalte(std::move(eintraege)).abstand(14).breite(fuellen())).innenabstand({4, 12}))
      .balken(10, 0, 10);
}

}  // namespace

El satzvorschau_ansicht(const SatzvorschauStand& stand, const std::optional<std::string>& pandoc) {
  return behaelter(spalte({kopf(stand, pandoc), seiten(stand)}))
      .breite(fuellen())
      .hoehe(fuellen())
      .optik(optik_hintergrund);
}

El textvorschau_kopf() {
  return behaelter(fokus_knopf(artknopf("Satzvorschau", false))).innenabstand({6, 12});
}

}  // namespace app
