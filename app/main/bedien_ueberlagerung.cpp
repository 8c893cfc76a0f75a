/*
 * Turns the chosen overlay into its element by handing the matching part of the state to a view
 * function. Menu entries and palette hits are worked out from the state at each call. The state
 * behind the chosen overlay must be set, because it is dereferenced without a check.
 */
#include "app/main/bedien_ueberlagerung.hpp"

#include "app/befehle/menues.hpp"
#include "app/main/anlegen_dialog.hpp"
#include "app/main/befehlspalette.hpp"
#include "app/main/buchdaten_dialog.hpp"
#include "app/main/kontextmenue_ansicht.hpp"
#include "app/main/menueleiste.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/bedienung/palette_treffer.hpp"

namespace app {

namespace {

namespace n = nachrichten;

oberflaeche::Element<Nachricht> palette(const Anwendung& a) {
  std::vector<Palettenzeile> zeilen;
  // The texts are moved out of the hits but their order is kept, since `p.auswahl` is compared
  // with the position of a row in this list.
  for (PaletteEintrag& e : palette_treffer(a)) zeilen.push_back({std::move(e.text), std::move(e.hinweis)});
  const Befehlspalette& p = *a.bedienung.befehlspalette;
  return befehlspalette_ansicht(p.anfrage, zeilen, p.auswahl, n::PaletteBestaetigen{}, n::BefehlspaletteSchliessen{});
}

}  // namespace

MenueLage menue_lage(const Anwendung& a) {
  // Filled by position, so the order has to follow the declaration of MenueLage; neighbouring
  // members of one type would swap without a compile error.
  return MenueLage{a.konfig,           a.navigation.bereich,       a.navigation.seitenleisten,
                   a.navigation.details, a.navigation.live_vorschau, a.navigation.fokusmodus};
}

std::optional<oberflaeche::Element<Nachricht>> bedien_ueberlagerung(const Anwendung& a, Ueberlagerung welche) {
  switch (welche) {
    case Ueberlagerung::Menue: {
      const std::uint8_t menue = *a.bedienung.offenes_menue;
      return ausklappmenue(menue, menue_eintraege(menue_lage(a), menue));
    }
    case Ueberlagerung::Kontextmenue:
      return kontextmenue_ansicht(*a.bedienung.kontextmenue, a.band.offenes_buch, a.bedienung.fenstergroesse);
    case Ueberlagerung::Namensdialog:
      return anlegen_dialog(a);
    case Ueberlagerung::Buchdaten:
      return buchdaten_dialog(*a.einstellungen.buchdaten_formular,
                              a.band.band_ordner ? "band.yaml im Bandordner" : "Demo-Buch: nur im Speicher");
    case Ueberlagerung::Befehlspalette:
      return palette(a);
    // Covers the overlays that the main view builds itself.
    default:
      return std::nullopt;
  }
}

}  // namespace app
