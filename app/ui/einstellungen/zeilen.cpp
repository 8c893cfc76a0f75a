/*
 * Builds the small parts of the settings page, so that cards share one set of text sizes, paddings
 * and looks. The functions keep no state: each takes its values, returns a finished element and
 * puts what a press should do into it as a Nachricht. Labelled controls all pass through
 * mit_beschriftung, and the instruction box of a tool is put together from systemwahl,
 * befehlskasten and notiz.
 */
#include "app/ui/einstellungen/zeilen.hpp"

#include "app/design/optik.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/installation/nachrichten.hpp"

namespace app::einstellungsseite {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;

El beschriftung_text(std::string t) {
  return text(std::move(t)).groesse(11).zeilenhoehe(1.3f).farbe(aktuelle_farben().text_leise);
}

}  // namespace

El mit_beschriftung(std::string beschriftung, El element) {
  return spalte(elemente(beschriftung_text(std::move(beschriftung)), std::move(element))).abstand(3);
}

// The wrapping row fills the width, which gives it an edge to break at.
El umbruch_mit_beschriftung(std::string beschriftung, std::vector<El> kinder) {
  return mit_beschriftung(std::move(beschriftung), umbruchzeile(std::move(kinder)).abstand(4).breite(fuellen()));
}

El einstellungen_karte(El inhalt) {
  return behaelter(std::move(inhalt).breite(fuellen())).breite(fuellen()).innenabstand(oberflaeche::Innenabstand(16)).optik(optik_karte);
}

El knopf_klein(std::string beschriftung, float groesse, oberflaeche::Innenabstand abstand,
               std::optional<Nachricht> nachricht) {
  return knopf(text(std::move(beschriftung)).groesse(groesse).zeilenhoehe(1.3f))
      .innenabstand(abstand)
      .optik(optik_knopf)
      .bei_druck_vielleicht(std::move(nachricht));
}

El knopf_haupt(std::string beschriftung, float groesse, oberflaeche::Innenabstand abstand,
               std::optional<Nachricht> nachricht) {
  return knopf(text(std::move(beschriftung)).groesse(groesse).zeilenhoehe(1.3f))
      .innenabstand(abstand)
      .optik(optik_knopf_primaer)
      .bei_druck_vielleicht(std::move(nachricht));
}

El notiz(std::string t, oberflaeche::Farbe farbe) { return text(std::move(t)).groesse(11).zeilenhoehe(1.3f).farbe(farbe); }

// The text shown and the text copied come from the same string, so the reader pastes exactly what
// the box displays.
El befehlskasten(const std::string& befehl) {
  El kopieren = knopf(text("Kopieren").groesse(10))
                    .innenabstand(oberflaeche::Innenabstand(1, 6))
                    .optik(optik_verweis)
                    .bei_druck(n::TextKopieren{befehl});
  El zeile_el =
      zeile(elemente(text(befehl).mono().groesse(11).zeilenhoehe(1.3f).breite(fuellen()), std::move(kopieren)))
          .abstand(8)
          .ausrichtung_y(oberflaeche::Ausrichtung::Mitte);
  return behaelter(std::move(zeile_el)).breite(fuellen()).innenabstand(oberflaeche::Innenabstand(6, 8)).optik(optik_eingelassen);
}

std::string system_name(Betriebssystem s) {
  switch (s) {
    case Betriebssystem::Windows: return "Windows";
    case Betriebssystem::MacOs: return "macOS";
    // Linux leaves the switch for the return below, which also gives a value outside the enum a
    // name and the function a result on every path.
    case Betriebssystem::Linux: break;
  }
  return "Linux";
}

El systemwahl(Betriebssystem gewaehlt) {
  std::vector<El> knoepfe;
  // This list sets the order of the buttons, independent of the order in the enum.
  for (auto s : {Betriebssystem::Linux, Betriebssystem::Windows, Betriebssystem::MacOs}) {
    // The message carries the system as a plain number, so the enum values must fit into eight
    // bits and mean the same to whoever handles it.
    knoepfe.push_back(knopf(text(system_name(s)).groesse(12))
                          .innenabstand(oberflaeche::Innenabstand(4, 12))
                          .optik(optik_umrandet(s == gewaehlt))
                          .bei_druck(n::LtAnleitungSystemWaehlen{static_cast<std::uint8_t>(s)}));
  }
  return zeile(std::move(knoepfe)).abstand(6);
}

El info_knopf(bool markiert, Nachricht nachricht, std::string hinweis) {
  El k = knopf(text("ⓘ").groesse(15))
             .innenabstand(oberflaeche::Innenabstand(0, 6))
             .optik(optik_kleiner_knopf(markiert))
             .bei_druck(std::move(nachricht));
  return mit_hinweis(std::move(k), std::move(hinweis));
}

}  // namespace app::einstellungsseite
