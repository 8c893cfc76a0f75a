#include "app/main/ueberlagerung.hpp"

namespace app {

std::optional<Ueberlagerung> ueberlagerung_waehlen(const Anwendung& a) {
  using U = Ueberlagerung;
  // Focus mode hides the menu bar, and with it its drop-down menus.
  if (a.offenes_menue != 255 && !a.fokusmodus) return U::Menue;
  if (a.kontextmenue) return U::Kontextmenue;
  if (a.handbuch_offen) return U::Handbuch;
  if (a.ueber_offen) return U::Ueber;
  if (a.rueckfrage) return U::Rueckfrage;
  if (a.buchdaten_formular) return U::Buchdaten;
  if (a.namensdialog) return U::Namensdialog;
  if (a.zeitleiste_panel) return U::Zeitleiste;
  if (a.suchleiste_offen && a.suchzustand) return U::Suche;
  if (a.einstellungen_seite) return U::Einstellungen;
  if (a.befehlspalette) return U::Befehlspalette;
  return std::nullopt;
}

}  // namespace app
