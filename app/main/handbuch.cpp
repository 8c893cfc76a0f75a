/*
 * Splits the manual's Markdown into preview blocks at each call and sets them below a title line
 * in a dialog card.
 */
#include "app/main/handbuch.hpp"

#include "app/design/optik.hpp"
#include "app/ui/zusatz/dialog.hpp"
#include "app/main/eingebettet.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/ui/vorschau/markdown_vorschau.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

El koerper() {
  // The lookup passed in answers with nothing, whatever it is asked for.
  MarkdownVorschau eingaben = handbuch_eingaben(vorschau_bloecke(handbuch_text()), [](std::string_view) { return std::nullopt; });
  // The block's index is ignored: a press sends the same message wherever it lands.
  eingaben.klick_nachricht = [](std::size_t) { return std::optional<Nachricht>(nachrichten::HandbuchVerweis{}); };
  // The fixed height keeps a long manual from stretching the card.
  return behaelter(markdown_vorschau(std::move(eingaben))).breite(fuellen()).hoehe(fest(620));
}

}  // namespace

El handbuch_ansicht() {
  const auto& f = aktuelle_farben();
  El kopf = zeile({text("Handbuch").groesse(18).zeilenhoehe(1.3f).halbfett().farbe(f.text), platz_fuellen(),
                   text("Esc schließt").groesse(11).zeilenhoehe(1.3f).farbe(f.text_leise)})
                .ausrichtung_y(oberflaeche::Ausrichtung::Mitte);
  return dialog_karte(spalte({std::move(kopf), koerper()}).abstand(10), 940, 30);
}

}  // namespace app
