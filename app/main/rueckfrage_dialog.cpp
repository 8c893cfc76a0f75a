#include "app/main/rueckfrage_dialog.hpp"

#include "app/design/optik.hpp"
#include "app/shell/nachrichten/dialoge.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

// Buttons that throw work away or delete something look dangerous.
bool gefaehrlich(const std::string& beschriftung) {
  for (const char* b : {"Trotzdem beenden", "Entfernen", "Verwerfen", "Löschen"})
    if (beschriftung == b) return true;
  return false;
}

}  // namespace

El rueckfrage_dialog(const Rueckfrage& r) {
  std::vector<El> knoepfe;
  for (std::size_t i = 0; i < r.knoepfe.size(); ++i) {
    const RueckfrageKnopf& k = r.knoepfe[i];
    El knopf_el = knopf(text(k.beschriftung)).bei_druck(nachrichten::RueckfrageKnopfGedrueckt{i});
    if (gefaehrlich(k.beschriftung))
      knopf_el = std::move(knopf_el).optik(optik_gefahr);
    else
      knopf_el = std::move(knopf_el).optik(k.hervorgehoben ? optik_knopf_primaer : optik_knopf);
    knoepfe.push_back(std::move(knopf_el));
  }
  El karte = spalte({text(r.titel).groesse(20).halbfett(), text(r.text), zeile(std::move(knoepfe)).abstand(8)})
                 .abstand(12);
  return behaelter(behaelter(std::move(karte)).innenabstand(24).max_breite(520).optik(optik_dialog))
      .breite(fuellen())
      .hoehe(fuellen())
      .zentriert()
      .optik(optik_abdunkeln);
}

}  // namespace app
