/*
 * Lays out a form of six inputs filled from the given metadata, with two pairs set side by side.
 * It keeps nothing itself: saving and cancelling leave as messages.
 */
#include "app/main/buchdaten_dialog.hpp"

#include <fmt/format.h>

#include "app/fokus_hilfe.hpp"
#include "app/ui/zusatz/dialog.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

El paar(El links, El rechts) { return zeile({std::move(links), std::move(rechts)}).abstand(12); }

}  // namespace

El buchdaten_dialog(const kern::BandMetadaten& d, const std::string& ablage) {
  // The number passed last does not follow the layout: Jahr has 4 although it stands before Autor
  // with 3. Carry the number along when a field moves. A missing ISBN shows as an empty field,
  // just like an empty one.
  El felder = spalte({fokus_eingabe_zeile("Titel", "Titel des Buches", d.titel, 0),
                      fokus_eingabe_zeile("Untertitel", "optional", d.untertitel, 1),
                      paar(fokus_eingabe_zeile("Band", "z. B. Band 1", d.band_bezeichnung, 2),
                           fokus_eingabe_zeile("Jahr", "z. B. 2026", d.jahr, 4)),
                      paar(fokus_eingabe_zeile("Autor", "Vor- und Nachname", d.autor, 3),
                           fokus_eingabe_zeile("ISBN (Druck)", "978-…", d.isbn_print.value_or(""), 5))})
                  .abstand(12);
  std::vector<El> knoepfe;
  // Cancelling shares its message with the name dialog, so a change to how that message is handled
  // touches both.
  knoepfe.push_back(knopf_neutral("Abbrechen", nachrichten::RueckfrageSchliessen{}));
  knoepfe.push_back(knopf_primaer("Speichern", nachrichten::BuchdatenSpeichern{}));
  return dialog_rahmen(
      "Buchdaten",
      fmt::format("Erscheinen auf Titelei, Cover und in den Metadaten von E-Book und Druck. Gespeichert in {}.", ablage),
      std::move(felder), "Esc bricht ab", 560, 60, std::move(knoepfe));
}

}  // namespace app
