#pragma once
// The one record behind the window: the open volume and its unsaved marks, the window and
// layout, the open dialogs. Only the update step changes it; view, title and subscriptions read it.
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/band_eintrag.hpp"
#include "app/bereich.hpp"
#include "app/einstellungen/einstellungen.hpp"
#include "app/shell/nachricht.hpp"
#include "kern/lib/buch.hpp"
#include "kern/sprache/ausnahmen.hpp"
#include "kern/statistik/buchfuehrung.hpp"

namespace app {

struct RueckfrageKnopf {
  Nachricht nachricht;
  std::string beschriftung;
  bool hervorgehoben = false;
};

struct Rueckfrage {
  std::string titel;
  std::string text;
  std::vector<RueckfrageKnopf> knoepfe;
};

enum class NamensdialogArt : std::uint8_t { NeuesKapitel = 0, NeuerTeil = 1, KapitelUmbenennen = 2, TeilUmbenennen = 3 };

struct Namensdialog {
  std::string eingabe;
  bool typst = false;
  NamensdialogArt art = NamensdialogArt::NeuesKapitel;
};

struct AlterStand {
  std::uint32_t gesichert = 0;  // 1 when a written part kept its old text as a numbered backup
  std::uint32_t nummer = 0;     // the highest backup number of that save
};

struct Anwendung {
  using Zeitpunkt = std::chrono::steady_clock::time_point;

  // Open volume and editing.
  kern::Buch offenes_buch;
  std::string band_name;
  std::optional<std::filesystem::path> band_ordner;
  std::vector<BandEintrag> baende;
  std::vector<std::pair<BandEintrag, kern::Buch>> band_zwischenstaende;
  std::string aktueller_teil;
  std::string aktuelles_kapitel;
  std::string kapitel_inhalt;
  std::string notiz_editor;
  bool editor_geaendert = false;
  std::uint64_t gezaehlte_woerter = 0;
  std::set<std::string> geaenderte_teile;
  bool struktur_geaendert = false;
  bool metadaten_geaendert = false;
  bool schnappschuss_erzwingen = false;
  AlterStand alter_stand_gesichert;
  std::optional<Zeitpunkt> letzte_aenderung;
  // The writing statistics with their changed flag and the instant of the last counted edit.
  kern::Schreibbuchfuehrung schreibbuchfuehrung;
  kern::Ausnahmen ausnahmen;  // the book's language-check exceptions

  // Settings, window and layout.
  Einstellungen konfig = einstellungen_standard();
  std::array<float, 2> fenstergroesse{1380, 880};
  Bereich bereich = Bereich::Schreiben;
  bool fokusmodus = false;
  bool seitenleisten = true;
  bool details = true;
  std::uint8_t details_reiter = 0;
  bool live_vorschau = false;
  std::uint8_t offenes_menue = 255;
  std::string status;

  // Overlays and dialogs.
  std::optional<Namensdialog> namensdialog;
  std::optional<Rueckfrage> rueckfrage;
  bool ueber_offen = false;
  bool handbuch_offen = false;
};

// The book counts as unsaved: changed part texts, a changed order or changed chapter data.
bool ungespeichert(const Anwendung& a);

}  // namespace app
