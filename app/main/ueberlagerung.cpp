/*
 * Picks one overlay from the application's open flags by testing them from the top down, so the
 * order of the lines is the order of precedence; no flag is changed.
 */
#include "app/main/ueberlagerung.hpp"

namespace app {

std::optional<Ueberlagerung> ueberlagerung_waehlen(const Anwendung& a) {
  using U = Ueberlagerung;
  // Focus mode hides the menu bar, and with it its drop-down menus.
  if (a.bedienung.offenes_menue && !a.navigation.fokusmodus) return U::Menue;
  if (a.bedienung.kontextmenue) return U::Kontextmenue;
  if (a.einstellungen.handbuch_offen) return U::Handbuch;
  if (a.einstellungen.ueber_offen) return U::Ueber;
  if (a.dialoge.rueckfrage) return U::Rueckfrage;
  if (a.einstellungen.buchdaten_formular) return U::Buchdaten;
  if (a.dialoge.namensdialog) return U::Namensdialog;
  if (a.zeitleiste.zeitleiste_panel) return U::Zeitleiste;
  // Needs both the flag and a search state; with one missing, the settings page and the palette
  // still get their turn.
  if (a.korrektur.suchleiste_offen && a.korrektur.suchzustand) return U::Suche;
  if (a.bedienung.einstellungen_seite) return U::Einstellungen;
  if (a.bedienung.befehlspalette) return U::Befehlspalette;
  return std::nullopt;
}

}  // namespace app
