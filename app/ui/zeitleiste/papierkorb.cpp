#include "app/ui/zeitleiste/papierkorb.hpp"

#include <fmt/format.h>

#include "app/design/optik.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/ui/zusatz/dialog.hpp"
#include "app/shell/zeitleiste/stand_beschriftung.hpp"
#include "app/ui/zeitleiste/bausteine.hpp"
#include "app/ui/zeitleiste/stand_ansicht.hpp"
#include "plattform/oberflaeche/bausteine.hpp"
#include "plattform/utf8/utf8.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
using oberflaeche::Ausrichtung;

constexpr std::size_t vorschau_zeichen = 6000;

// The first n characters, never cutting one in half.
std::string_view anfang(std::string_view text, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < n && pos < text.size(); ++i) pos += utf8::lesen(text, pos).laenge;
  return text.substr(0, pos);
}

El eintrag(const Zeitleiste& z, std::size_t i) {
  const kern::PapierkorbEintrag& e = z.papierkorb[i];
  El inhalt = spalte({text(e.titel).groesse(13).zeilenhoehe(1.3F),
                      leiser_text(fmt::format("Entfernt {} · {}", datum_text(e.zeit), woerter_text(e.wortzahl)), 11)})
                  .abstand(1);
  return knopf(std::move(inhalt))
      .breite(fuellen())
      .innenabstand({7, 10})
      .optik(optik_kartenzeile(z.papierkorb_auswahl == i))
      .bei_druck(n::PapierkorbEintragWaehlen{i});
}

El liste(const Zeitleiste& z) {
  std::vector<El> zeilen;
  if (z.papierkorb.empty())
    zeilen.push_back(leiser_text("Der Papierkorb ist leer. Entfernte Buchteile liegen hier, bis du sie endgültig "
                                 "löschst.",
                                 12));
  for (std::size_t i = 0; i < z.papierkorb.size(); ++i) zeilen.push_back(eintrag(z, i));
  return rollbereich(spalte(std::move(zeilen)).abstand(2).innenabstand(10)).breite(fest(330));
}

El loeschknopf(bool bestaetigen) {
  return knopf(text(bestaetigen ? "Wirklich endgültig löschen?" : "Endgültig löschen").groesse(13).zeilenhoehe(1.3F))
      .innenabstand({6, 14})
      .optik(optik_gefahr)
      .bei_druck(n::PapierkorbLoeschen{});
}

El detail(const Zeitleiste& z) {
  if (!z.papierkorb_auswahl || *z.papierkorb_auswahl >= z.papierkorb.size())
    return behaelter(leiser_text("Wähle links einen entfernten Teil.", 13)).breite(fuellen()).hoehe(fuellen()).zentriert();
  const kern::PapierkorbEintrag& e = z.papierkorb[*z.papierkorb_auswahl];
  El kopf = spalte({text(e.titel).groesse(16).sans().halbfett().farbe(aktuelle_farben().text),
                    leiser_text(fmt::format("{} · {} · {}", e.name, woerter_text(e.wortzahl), standgroesse_text(e.groesse)), 11)})
                .abstand(2)
                .innenabstand({14, 20});
  const std::string vorschau(anfang(z.papierkorb_vorschau.value_or(""), vorschau_zeichen));
  El koerper = rollbereich(behaelter(nur_lesen_text(vorschau)).breite(fuellen()).innenabstand({16, 20}));
  El fuss = behaelter(zeile({loeschknopf(z.loeschen_bestaetigen), leiser_text("Zurückgeholt wird der Teil ans Ende des Buches.", 11),
                             platz_fuellen(), knopf_primaer("Zurückholen", n::PapierkorbZurueckholen{})})
                          .abstand(8)
                          .ausrichtung_y(Ausrichtung::Mitte))
                .breite(fuellen())
                .innenabstand({10, 20})
                .optik(optik_dialog_fuss);
  return spalte({std::move(kopf), trennlinie(), std::move(koerper), std::move(fuss)}).breite(fuellen()).hoehe(fuellen());
}

}  // namespace

El papierkorb_reiter(const Zeitleiste& z) {
  return zeile({liste(z), trennlinie_senkrecht(), detail(z)}).breite(fuellen()).hoehe(fuellen());
}

}  // namespace app
