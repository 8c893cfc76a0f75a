#pragma once
// The one record behind the window: the open volume and its unsaved marks, the window and
// layout, the dialogs and overlays, the checks, the AI, the preview, the build and the cover.
// Only the update step changes it; view, title, theme and subscriptions read it.
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/band_eintrag.hpp"
#include "app/bau/bau_befehl.hpp"
#include "app/bereich.hpp"
#include "app/editor/inhalt.hpp"
#include "app/einstellungen/einstellungen.hpp"
#include "app/hintergrund/vorschau_ergebnisse.hpp"
#include "app/installer/installieren.hpp"
#include "app/installer/werkzeugstand.hpp"
#include "app/ki/hardware.hpp"
#include "app/ki/installation.hpp"
#include "app/markierung/markierer.hpp"
#include "app/rechtschreibung/pruefer.hpp"
#include "app/shell/ki_zustand.hpp"
#include "app/shell/kontextmenue.hpp"
#include "app/shell/nachricht.hpp"
#include "app/shell/pruefzustand.hpp"
#include "app/shell/satzauftrag.hpp"
#include "app/shell/suchzustand.hpp"
#include "app/shell/zeitleiste.hpp"
#include "kern/codepruefung/codeblock.hpp"
#include "kern/cover/daten.hpp"
#include "kern/cover/portale.hpp"
#include "kern/io/kindprozess.hpp"
#include "kern/lib/buch.hpp"
#include "kern/sprache/ausnahmen.hpp"
#include "kern/sprache/hinweise.hpp"
#include "kern/statistik/buchfuehrung.hpp"
#include "plattform/oberflaeche/element.hpp"
#include "plattform/oberflaeche/knoten.hpp"
#include "satz/buchbau/mod/satzstil.hpp"

namespace app {

struct RueckfrageKnopf {
  Nachricht nachricht;
  std::string beschriftung;
  bool hervorgehoben = false;
};

// The confirmation dialog; each button keeps the message it sends.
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

// The open volume's place in a series profile: the folder of "buchbau.yaml", the volume's number
// there and its folder as the profile names it.
struct Reihenband {
  std::filesystem::path ordner;
  std::uint32_t nummer = 0;
  std::string text;
};

struct Befehlspalette {
  std::string suche;
  std::size_t auswahl = 0;
};

struct OffeneEinstellungen {
  bool lt_anleitung = false;
  std::uint8_t lt_system = 0;  // 0 Linux, 1 Windows, 2 macOS
  std::uint8_t anleitung = 0;  // the tool whose install instructions are open; 0 none
  std::uint8_t reiter = 0;
};

struct LaufendeInstallation {
  Installationsziel art;
  std::string text;
  std::optional<float> anteil;
};

// State 2: running or none yet; 0: the process did not exit by itself; 1: it exited with code.
struct BauErgebnis {
  std::uint32_t zustand = 2;
  std::int32_t code = 0;
};

struct Coverpixel {
  std::uint32_t breite = 0, hoehe = 0;
  std::shared_ptr<const std::vector<std::uint8_t>> pixel;
};

struct Anwendung {
  using Zeitpunkt = std::chrono::steady_clock::time_point;

  // Open volume and editing.
  kern::Buch offenes_buch;
  std::string band_name;
  std::optional<std::filesystem::path> band_ordner;
  std::vector<BandEintrag> baende;
  std::vector<std::pair<BandEintrag, kern::Buch>> band_zwischenstaende;
  std::optional<Reihenband> reihenband;
  std::string aktueller_teil;
  std::string aktuelles_kapitel;
  EditorInhalt kapitel_inhalt;
  EditorInhalt notiz_editor;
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
  kern::Ausnahmen ausnahmen;

  // Settings, window and layout.
  Einstellungen konfig = einstellungen_standard();
  std::array<float, 2> fenstergroesse{1380, 880};
  Bereich bereich = Bereich::Schreiben;
  bool fokusmodus = false;
  bool seitenleisten = true;
  bool details = true;
  std::uint8_t details_reiter = 0;
  bool live_vorschau = false;
  std::uint8_t offenes_menue = 255;  // 255: no menu open
  bool inspektor_ziehen = false;
  std::optional<float> inspektor_zug;
  std::string status;
  // The kinds without an arm that were already reported as not yet handled.
  std::set<std::string, std::less<>> unbehandelt_gemeldet;

  // Overlays and dialogs.
  std::optional<Befehlspalette> befehlspalette;
  std::optional<Namensdialog> namensdialog;
  std::optional<Rueckfrage> rueckfrage;
  std::optional<kern::BandMetadaten> buchdaten_formular;
  std::optional<Suche> suchzustand;
  bool suchleiste_offen = false;
  bool ueber_offen = false;
  bool handbuch_offen = false;
  std::optional<OffeneEinstellungen> einstellungen_seite;
  std::optional<std::string> kuerzel_aufnahme;
  std::optional<Kontextmenue> kontextmenue;
  std::unique_ptr<Zeitleiste> zeitleiste_panel;

  // Checks and AI.
  std::shared_ptr<Rechtschreibpruefer> rechtschreibpruefer;
  std::string woerterbuch_status = "Wörterbuch wird geladen …";
  std::set<std::string> ignorierte_woerter;
  std::vector<kern::Sprachhinweis> sprachbefunde;
  Pruefzustand sprachpruefung_zustand;
  std::optional<Zeitpunkt> pruefung_faellig;
  LtZustand lt_status;
  std::optional<kern::Kindprozess> lt_prozess;
  std::optional<LaufendeInstallation> installation;
  std::optional<std::string> installation_meldung;
  std::vector<std::optional<kern::CodeErgebnis>> codeergebnisse;
  std::vector<kern::Codeblock> codepruefung_bloecke;
  bool codepruefung_laeuft = false;
  std::vector<Kapitelbefund> buch_sprachbefunde;
  std::optional<std::string> buch_sprachpruefung_text;
  std::size_t buch_sprachpruefung_gesamt = 0;
  bool buch_sprachpruefung_laeuft = false;
  KiServerZustand ki_server;
  KiInstallation ki_installation;
  std::optional<KiBox> ki_box;
  std::optional<Hardware> hardware;
  Werkzeugstand werkzeugstand;

  // Live preview.
  std::vector<oberflaeche::Raster> vorschau_bloecke;
  std::size_t vorschau_seitenzahl = 0;
  std::string vorschau_weg;
  std::vector<std::string> vorschau_hinweise;
  std::optional<std::string> vorschau_fehler;
  std::uint64_t vorschau_generation = 0;
  bool vorschau_laeuft = false;
  bool textvorschau = false;
  std::optional<Zeitpunkt> vorschau_faellig;

  // Build page.
  std::vector<BauBefehl> projektbefehle;
  std::optional<std::size_t> laufender_befehl;
  std::vector<std::string> bau_protokoll;
  std::vector<std::filesystem::path> bau_ausgaben;
  BauErgebnis bau_ergebnis;
  std::optional<std::chrono::system_clock::time_point> bau_start;
  std::shared_ptr<std::atomic<bool>> bau_abbruch = std::make_shared<std::atomic<bool>>(false);
  bool satz_laeuft = false;
  std::optional<Satzfortschritt> satz_lauf;
  std::string satz_meldung;
  std::vector<std::filesystem::path> satz_dateien;
  std::vector<std::string> satz_hinweise;
  std::filesystem::path satz_ordner;
  std::optional<std::uint32_t> letzte_satzseiten;
  satz::Satzstil satzstil;
  std::string stil_element;
  std::vector<oberflaeche::Raster> muster_seiten;
  std::string muster_fehler;
  std::uint64_t muster_generation = 0;
  bool muster_offen = false;
  bool muster_farbig = false;
  std::uint32_t animationstakt_zaehler = 0;

  // Cover.
  kern::CoverDaten cover_daten;
  kern::Portalregeln portalregeln;
  std::size_t cover_portal = 0;
  std::uint64_t cover_vorschau_generation = 0;
  Coverpixel cover_pixel;
  std::optional<oberflaeche::Raster> cover_vorschau;
  std::optional<oberflaeche::Raster> cover_graubild;
  std::optional<KlappentextPassung> klappentext_passung;
  std::string cover_meldung;
  std::vector<std::filesystem::path> cover_exportdateien;
  std::optional<kern::CoverDaten> cover_vorher;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> bild_groesse;
  bool gesamtumschlag_zeigen = false;
  bool eink_vorschau = false;

  // Parts of the view kept between frames by key; filled while the view builds, never by the
  // update step.
  mutable std::map<std::uint64_t, oberflaeche::Element<Nachricht>> ansicht_cache;
  mutable std::optional<std::pair<std::uint64_t, oberflaeche::Element<Nachricht>>> ansicht_einzelcache;
  mutable std::optional<std::pair<std::uint64_t, oberflaeche::Element<Nachricht>>> seitenleiste_cache;
  // The chapter editor's marking settings with the shared stores of its marks.
  mutable std::optional<MarkiererEinstellungen> markierer_cache;
};

// The book counts as unsaved: changed part texts, a changed order or changed chapter data.
bool ungespeichert(const Anwendung& a);

}  // namespace app
