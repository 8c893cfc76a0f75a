/*
 * Draws the menu bar and, separately, the opened menu that hangs below it. The two are joined by
 * arithmetic only: titles get a computed fixed width, and menue_links adds up the same widths and
 * gaps to find where the card belongs. Which menu is open is decided outside and passed in;
 * clicks, hovering and choices go out as messages.
 */
#include "app/main/menueleiste.hpp"

#include <variant>

#include "app/design/design.hpp"
#include "app/design/optik.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/shell/bedienung/aktion_nachricht.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/ui/zusatz/fokus.hpp"
#include "plattform/oberflaeche/bausteine.hpp"
#include "plattform/utf8/utf8.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;

// Used both for laying out the bar and in menue_links; separate values would shift the card away
// from its title.
constexpr float LEISTE_RAND = 8, TITEL_ABSTAND = 2;

// Counts characters, not bytes, so that an umlaut does not widen a title: "Über" counts as 4
// although it takes 5 bytes.
std::size_t zeichenzahl(std::string_view text) {
  std::size_t zahl = 0;
  for (std::size_t i = 0; i < text.size(); i += utf8::lesen(text, i).laenge) ++zahl;
  return zahl;
}

El titelknopf(std::size_t i, bool offen) {
  const std::string_view titel = MENUE_TITEL[i];
  El k = knopf(text(std::string(titel)).groesse(13).zeilenhoehe(1.3F).zentriert().breite(fuellen()))
             .breite(oberflaeche::fest(menuetitel_breite(titel)))
             .innenabstand({3, 0})
             .optik(optik_menuetitel(offen))
             .bei_druck(n::MenueUmschalten{static_cast<std::uint8_t>(i)});
  // Hovering sends MenueWechseln whether or not a menu is open, so the receiver has to decide if
  // it matters.
  return mausbereich(fokus_knopf(std::move(k))).bei_eintritt(n::MenueWechseln{static_cast<std::uint8_t>(i)});
}

El eintrag(const MenueBefehl& b) {
  const Designfarben& f = aktuelle_farben();
  // The tick's cell is 16 wide even when empty, which keeps the labels of ticked and unticked
  // entries in line.
  El zeile_el = zeile({text(b.haken == Haken::An ? "✓" : "")
                           .groesse(12)
                           .zeilenhoehe(1.3F)
                           .farbe(f.akzent)
                           .breite(oberflaeche::fest(16)),
                       text(b.text).groesse(13).zeilenhoehe(1.3F).breite(fuellen()).farbe(b.warnend ? f.gefahr : f.text),
                       text(b.kuerzel).groesse(11).zeilenhoehe(1.3F).farbe(f.text_leise)})
                    .abstand(6)
                    .ausrichtung_y(oberflaeche::Ausrichtung::Mitte);
  return knopf(std::move(zeile_el))
      .breite(fuellen())
      .innenabstand({5, 10})
      .optik(optik_menueeintrag(false))
      .bei_druck(n::MenueAuswahl{Kasten<Nachricht>(aktion_nachricht(b.aktion))});
}

}  // namespace

// An estimate from the character count, not a measurement of the font: five characters give 5 *
// 7.6 + 24 = 62.
float menuetitel_breite(std::string_view titel) {
  return static_cast<float>(zeichenzahl(titel)) * 7.6F + 24;
}

// Sums up the titles before this one. If the first has five characters, menu 1 starts at 8 + 62 +
// 2 = 72. menue must not exceed the number of titles.
float menue_links(std::size_t menue) {
  float links = LEISTE_RAND;
  for (std::size_t i = 0; i < menue; ++i) links += menuetitel_breite(MENUE_TITEL[i]) + TITEL_ABSTAND;
  return links;
}

El menueleiste(std::optional<std::uint8_t> offenes_menue) {
  std::vector<El> titel;
  // An empty offenes_menue equals no index, so no title is then drawn as open.
  for (std::size_t i = 0; i < std::size(MENUE_TITEL); ++i) titel.push_back(titelknopf(i, offenes_menue == i));
  El leiste = behaelter(zeile(std::move(titel)).abstand(TITEL_ABSTAND))
                  .breite(fuellen())
                  .hoehe(oberflaeche::fest(30))
                  .innenabstand({0, LEISTE_RAND})
                  .ausrichtung_y(oberflaeche::Ausrichtung::Mitte)
                  .optik(optik_flaeche);
  return spalte({std::move(leiste), trennlinie()}).breite(fuellen());
}

El ausklappmenue(std::size_t menue, const std::vector<MenueEintrag>& eintraege) {
  std::vector<El> zeilen;
  for (const MenueEintrag& e : eintraege) {
    // Any entry that is not a command becomes a separator.
    if (const auto* b = std::get_if<MenueBefehl>(&e))
      zeilen.push_back(eintrag(*b));
    else
      zeilen.push_back(behaelter(trennlinie()).breite(fuellen()).innenabstand({4, 6}));
  }
  El karte = behaelter(spalte(std::move(zeilen)).abstand(1).breite(fuellen()))
                 .breite(oberflaeche::fest(330))
                 .innenabstand(5)
                 .optik(optik_menue);
  // The fourth padding value moves the card to the right until it stands under its title.
  El flaeche = behaelter(undurchlaessig(std::move(karte)))
                   .breite(fuellen())
                   .hoehe(fuellen())
                   .innenabstand({0, 0, 0, menue_links(menue)})
                   .ausrichtung_x(oberflaeche::Ausrichtung::Anfang)
                   .ausrichtung_y(oberflaeche::Ausrichtung::Anfang);
  // The closing area starts below a spacer of 31, just past the bar's fixed height of 30, so the
  // titles stay outside it and a click on one does not count as a click beside the menu.
  return spalte({platz_hoehe(oberflaeche::fest(31)), mausbereich(std::move(flaeche)).bei_links(n::MenueSchliessen{})})
      .breite(fuellen())
      .hoehe(fuellen());
}

}  // namespace app
