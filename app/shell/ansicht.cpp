/*
 * Builds the element tree from the state on each call and changes nothing itself; buttons only
 * carry messages for the update step. The page is a column of the volume bar, the table of
 * contents and the status line on a background. A pending confirmation dialog is stacked with that
 * page as a second layer of full size.
 */
#include "app/shell/ansicht.hpp"


#include "app/main/optik.hpp"
#include "app/shell/editor.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;

El inhaltsverzeichnis(const Anwendung& a) {
  std::vector<El> zeilen;
  for (const kern::Teil& t : a.offenes_buch.teile) {
    zeilen.push_back(text(t.titel).groesse(18).halbfett());
    for (const kern::Kapitel& k : t.kapitel) {
      El zeile = text(k.titel);
      // The chapter is matched by id, so two chapters with the same title are not both marked.
      if (k.id == a.aktuelles_kapitel) zeile = std::move(zeile).halbfett();
      zeilen.push_back(behaelter(std::move(zeile)).innenabstand({0, 0, 0, 16}));
    }
  }
  return behaelter(spalte(std::move(zeilen)).abstand(4).innenabstand(16)).breite(fuellen()).hoehe(fuellen()).beschneiden();
}

// Buttons that throw work away or delete something look dangerous.
bool gefaehrlich(const std::string& beschriftung) {
  // The whole label must match: a reworded button loses its danger look until this list is changed
  // too.
  for (const char* b : {"Trotzdem beenden", "Entfernen", "Verwerfen", "Löschen"})
    if (beschriftung == b) return true;
  return false;
}

// The volumes of the series, the open one marked; nothing for a single volume.
El baende_leiste(const Anwendung& a) {
  std::vector<El> knoepfe;
  for (const BandEintrag& b : a.baende) {
    // Name and folder must both match, so volumes of the same name in different folders stay
    // apart.
    const bool offen = b.name == a.band_name && b.ordner == a.band_ordner;
    knoepfe.push_back(knopf(text(b.name)).optik(offen ? optik_knopf_primaer : optik_knopf).bei_druck(n::BandWechseln{b}));
  }
  return zeile(std::move(knoepfe)).abstand(8).innenabstand({8, 16});
}

El rueckfrage_ansicht(const Rueckfrage& r) {
  std::vector<El> knoepfe;
  for (std::size_t i = 0; i < r.knoepfe.size(); ++i) {
    const RueckfrageKnopf& k = r.knoepfe[i];
    // The press sends only the position in r.knoepfe; the message kept there stays in the state.
    El knopf_el = knopf(text(k.beschriftung)).bei_druck(n::RueckfrageKnopfGedrueckt{i});
    // Danger wins over the highlight: a highlighted "Verwerfen" still gets optik_gefahr.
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

}  // namespace

El ansicht(const Anwendung& a) {
  std::vector<El> teile;
  if (a.baende.size() > 1) teile.push_back(baende_leiste(a));
  teile.push_back(inhaltsverzeichnis(a));
  teile.push_back(behaelter(text(a.status)).breite(fuellen()).innenabstand({4, 12}).optik(optik_leiste));
  El seite = spalte(std::move(teile)).breite(fuellen()).hoehe(fuellen());
  El grund = behaelter(std::move(seite)).breite(fuellen()).hoehe(fuellen()).optik(optik_hintergrund);
  if (!a.rueckfrage) return grund;
  return stapel({std::move(grund), rueckfrage_ansicht(*a.rueckfrage)}).breite(fuellen()).hoehe(fuellen());
}

}  // namespace app
