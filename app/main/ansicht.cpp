/*
 * Composes the window anew from the state at each call: the bars and the current page form a
 * column, and an overlay may follow as a second layer. ueberlagerung_waehlen alone decides which
 * overlay shows, and the code here then reads the state that belongs to it. The two have to agree,
 * since that state is not checked again.
 */
#include "app/main/ansicht.hpp"

#include "app/main/bedien_ueberlagerung.hpp"
#include "app/main/handbuch.hpp"
#include "app/main/kopfleiste.hpp"
#include "app/main/menueleiste.hpp"
#include "app/design/optik.hpp"
#include "app/main/rueckfrage_dialog.hpp"
#include "app/main/schreiben.hpp"
#include "app/main/statusdaten.hpp"
#include "app/main/suchen_dialog.hpp"
#include "app/main/statusleiste.hpp"
#include "app/main/ueber_dialog.hpp"
#include "app/main/ueberlagerung.hpp"
#include "app/shell/band/nachrichten.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/ui/bauen/bauen.hpp"
#include "app/ui/cover/cover.hpp"
#include "app/ui/einstellungen/einstellungen_ansicht.hpp"
#include "app/ui/pruefen/pruefen.hpp"
#include "app/ui/zeitleiste/zeitleiste.hpp"
#include "app/ui/zahlen/statistik.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;

El seite(const Anwendung& a) {
  if (a.navigation.bereich == Bereich::Schreiben) return schreiben_seite(a);
  if (a.navigation.bereich == Bereich::Bauen) return bauen_ansicht(a);
  if (a.navigation.bereich == Bereich::Pruefen) return pruefen_ansicht(a);
  if (a.navigation.bereich == Bereich::Cover) return cover_bereich(a);
  // An area not named above lands on the statistics page, so a new Bereich needs its own line
  // before this one.
  return statistik_ansicht(a);
}

// The question, the timeline panel and the search state are dereferenced unchecked. That holds
// only as long as ueberlagerung_waehlen picks an overlay just when its state is present.
std::optional<El> ueberlagerung(const Anwendung& a) {
  const auto welche = ueberlagerung_waehlen(a);
  if (!welche) return std::nullopt;
  if (welche == Ueberlagerung::Rueckfrage) return rueckfrage_dialog(*a.dialoge.rueckfrage);
  if (welche == Ueberlagerung::Zeitleiste)
    return zeitleiste_ansicht(*a.zeitleiste.zeitleiste_panel, a.bedienung.fenstergroesse[0], a.bedienung.fenstergroesse[1]);
  if (welche == Ueberlagerung::Handbuch) return handbuch_ansicht();
  if (welche == Ueberlagerung::Ueber) return ueber_dialog();
  if (welche == Ueberlagerung::Suche) return suchen_dialog(*a.korrektur.suchzustand);
  if (welche == Ueberlagerung::Einstellungen) return einstellungen_ansicht(a);
  // What is not handled above goes to the second dispatcher, which answers with none for an
  // overlay it does not know either; the window then shows the base column alone.
  return bedien_ueberlagerung(a, *welche);
}

// Focus mode drops the menu bar and the status bar but keeps the top bar and the page. The column
// then has two children instead of four, and the page moves from index 2 to index 1.
El grundspalte(const Anwendung& a) {
  std::vector<El> teile;
  if (!a.navigation.fokusmodus) teile.push_back(menueleiste(a.bedienung.offenes_menue));
  teile.push_back(kopfleiste(a.navigation.bereich, ungespeichert(a), a.band.baende,
                             BandEintrag{a.band.band_name, a.band.band_ordner}, n::Speichern{},
                             n::BefehlspaletteOeffnen{}));
  teile.push_back(seite(a));
  if (!a.navigation.fokusmodus) teile.push_back(statusleiste(statusleisten_daten(a)));
  El spalte_el = spalte(std::move(teile)).breite(fuellen()).hoehe(fuellen());
  return behaelter(std::move(spalte_el)).breite(fuellen()).hoehe(fuellen()).optik(optik_hintergrund);
}

}  // namespace

El ansicht(const Anwendung& a) {
  // The base column is always the first layer of one stack, so that an overlay coming or going
  // leaves its widgets in place (with their scroll offsets) instead of building them anew.
  // Moved in, not listed: a braced list would copy the whole base tree at every frame.
  std::vector<El> ebenen;
  ebenen.push_back(grundspalte(a));
  if (std::optional<El> oben = ueberlagerung(a)) ebenen.push_back(std::move(*oben));
  return stapel(std::move(ebenen)).breite(fuellen()).hoehe(fuellen());
}

}  // namespace app
