#include "app/main/befehlspalette.hpp"

#include <algorithm>

#include "app/design/design.hpp"
#include "app/design/optik.hpp"
#include "app/ui/zusatz/dialog.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

// One hit: a line of 13 px text at 1.3, padded 7 above and below, the list's spacing of 2 and a
// pixel for rounding.
constexpr float ZEILENHOEHE = 13 * 1.3F + 14 + 2 + 1;

El trefferzeile(const Palettenzeile& z, std::size_t index, bool gewaehlt) {
  const Designfarben& f = aktuelle_farben();
  El inhalt = zeile({text(z.text).groesse(13).zeilenhoehe(1.3F).breite(fuellen()),
                     text(z.hinweis).groesse(11).zeilenhoehe(1.3F).farbe(f.text_leise)})
                  .abstand(12)
                  .ausrichtung_y(oberflaeche::Ausrichtung::Mitte);
  return knopf(std::move(inhalt))
      .breite(fuellen())
      .innenabstand({7, 12})
      .optik(optik_menueeintrag(gewaehlt))
      .bei_druck(nachrichten::PaletteAusfuehren{index});
}

El trefferliste(const std::vector<Palettenzeile>& treffer, std::size_t auswahl) {
  std::vector<El> zeilen;
  if (treffer.empty())
    zeilen.push_back(behaelter(text("Keine Treffer").groesse(12).zeilenhoehe(1.3F).farbe(aktuelle_farben().text_leise))
                         .innenabstand({8, 12}));
  for (std::size_t i = 0; i < treffer.size(); ++i) zeilen.push_back(trefferzeile(treffer[i], i, i == auswahl));
  // A scroll area takes no height from its content, so the list gets the height of its rows.
  const float hoehe = std::max<float>(1, static_cast<float>(treffer.size())) * ZEILENHOEHE;
  El liste = rollbereich(spalte(std::move(zeilen)).abstand(2).breite(fuellen()))
                 .balken(10, 0, 10)
                 .hoehe(oberflaeche::fest(std::min(hoehe, 440.0F)));
  // In the card's own colour: the list covers what lies beneath it, so a key that changes the
  // hits repaints the list alone.
  return behaelter(std::move(liste)).breite(fuellen()).max_hoehe(440).optik(optik_flaeche);
}

}  // namespace

El befehlspalette_ansicht(const std::string& anfrage, const std::vector<Palettenzeile>& treffer, std::size_t auswahl,
                          Nachricht bei_enter, Nachricht bei_hintergrund) {
  El suche = textfeld("Befehl oder Kapitel eingeben …", anfrage)
                 .id("befehlspalette-suche")
                 .groesse(17)
                 .innenabstand({11, 14})
                 .bei_eingabe([](std::string t) { return nachrichten::PaletteSuche{std::move(t)}; })
                 .bei_absenden(std::move(bei_enter));
  El koerper = behaelter(spalte({std::move(suche), trefferliste(treffer, auswahl)}).abstand(10)).innenabstand(12);
  El fuss = behaelter(text("↑↓ wählen   ⏎ ausführen   Esc schließt")
                          .groesse(11)
                          .zeilenhoehe(1.3F)
                          .farbe(aktuelle_farben().text_leise))
                .breite(fuellen())
                .innenabstand({8, 14})
                .optik(optik_dialog_fuss);
  El karte = behaelter(spalte({std::move(koerper), std::move(fuss)})).max_breite(600).optik(optik_dialog);
  return modal_huelle(std::move(karte), 90, std::move(bei_hintergrund));
}

}  // namespace app
