#pragma once
// Everything the settings page shows, as one comparable value: the page built last is handed
// out again while its inputs compare equal, so an open page costs a copy, not a rebuild.
// A field the page starts to read belongs in `seiteneingaben`, or the page shows it stale.
#include <optional>
#include <string>
#include <tuple>

#include "app/design/design.hpp"
#include "app/installer/languagetool_ordner.hpp"
#include "app/ui/zusatz/eingabenvorrat.hpp"
#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

// References into the state where it holds the value; values where the page derives one (the
// running processes, the colour table in force, the installed LanguageTool on disk).
inline auto seiteneingaben(const Anwendung& a) {
  const auto& ki = a.ki.ki_installation;
  const auto& seite = a.bedienung.einstellungen_seite;
  const bool pruefung = seite && seite->reiter == EinstellungenSeite::Pruefung;
  return std::tuple_cat(
      std::tie(seite, a.konfig, a.einstellungen.werkzeugstand, a.einstellungen.kuerzel_aufnahme,
               a.installation.installation, a.installation.installation_meldung, a.installation.lt_status,
               a.korrektur.woerterbuch_status, a.sprache.ausnahmen, a.ki.ki_server, a.ki.hardware, ki.installiert,
               ki.variante, ki.geladene_modelle, ki.laufender_download, ki.fortschritt, ki.anteil, ki.ki_fehler),
      std::make_tuple(a.installation.lt_prozess.has_value(),
                      ki.ki_prozess ? std::optional<std::string>(ki.ki_prozess->modell) : std::nullopt,
                      &aktuelle_farben(), pruefung && languagetool_installiert()));
}

using Seitenschluessel = decltype(festhalten(seiteneingaben(std::declval<const Anwendung&>())));

struct Einstellungsvorrat {
  Seitenschluessel schluessel;
  oberflaeche::Element<Nachricht> teil;
};

}  // namespace app
