#pragma once
// The one record behind the window, its fields grouped by the area of the update step that
// changes them (the areas of the messages): the volume and its unsaved marks, the writing page,
// the dialogs, the timeline, the checks and the preview, the build, the cover, the settings,
// spelling and search, the language check, the AI, the window and its overlays, the style editor
// and the installers. Only the update step changes it; view, title, theme and subscriptions read
// it.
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
#include "app/bau/ausgabe.hpp"
#include "app/bau/bau_befehl.hpp"
#include "app/bau/werkzeugbefund.hpp"
#include "app/befehle/palette.hpp"
#include "app/bereich.hpp"
#include "app/editor/inhalt.hpp"
#include "app/editor/verlauf.hpp"
#include "app/editor/zaehlung.hpp"
#include "app/einstellungen/einstellungen.hpp"
#include "app/einstellungen/seite.hpp"
#include "app/hintergrund/vorschau_ergebnisse.hpp"
#include "app/hintergrund/vorschau_folge.hpp"
#include "app/installer/installieren.hpp"
#include "app/installer/werkzeugstand.hpp"
#include "app/ki/hardware.hpp"
#include "app/ki/installation.hpp"
#include "app/shell/seitenleisten_speicher.hpp"
#include "app/markierung/markierer.hpp"
#include "app/rechtschreibung/pruefer.hpp"
#include "app/shell/buchkennzahlen.hpp"
#include "app/shell/ki/ki_zustand.hpp"
#include "app/shell/kontextmenue.hpp"
#include "app/shell/nachricht.hpp"
#include "app/shell/pruefzahlen.hpp"
#include "app/shell/pruefzustand.hpp"
#include "app/shell/satzauftrag.hpp"
#include "app/shell/suchzustand.hpp"
#include "app/shell/zeitleiste/zeitleiste.hpp"
#include "kern/codepruefung/codeblock.hpp"
#include "kern/cover/daten.hpp"
#include "kern/cover/portale.hpp"
#include "kern/io/kindprozess.hpp"
#include "kern/lib/buch.hpp"
#include "kern/speicher/satzseiten.hpp"
#include "kern/speicher/versionswortzahlen.hpp"
#include "kern/sprache/ausnahmen.hpp"
#include "kern/sprache/hinweise.hpp"
#include "kern/statistik/buchfuehrung.hpp"
#include "kern/stil/analyse.hpp"
#include "plattform/oberflaeche/knoten.hpp"
#include "satz/buchbau/mod/satzstil.hpp"

namespace app {

struct Textvorschauvorrat;
struct Einstellungsvorrat;
struct Textseitenvorrat;
struct Pruefkartenvorrat;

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

// The open volume's place in a series profile: the folder of "buchbau.yaml", the volume's number
// there and its subtitle.
struct Reihenband {
  std::filesystem::path ordner;
  std::uint32_t nummer = 0;
  std::string untertitel;
  std::filesystem::path ausgabe;  // where the build writes the book's files (the profile's `ausgabe`)
};

using Befehlspalette = PaletteZustand;

struct OffeneEinstellungen {
  bool lt_anleitung = false;
  Betriebssystem lt_system = Betriebssystem::Linux;
  std::optional<std::uint8_t> anleitung;  // the tool whose install instructions are open
  EinstellungenSeite reiter = EinstellungenSeite::Allgemein;
  bool operator==(const OffeneEinstellungen&) const = default;
};

struct LaufendeInstallation {
  Installationsziel art;
  std::string text;
  std::optional<float> anteil;
  bool operator==(const LaufendeInstallation&) const = default;
};

// How the last build command ended: its exit code, or none when it did not exit by itself.
struct BauErgebnis {
  std::optional<std::int32_t> code;
};

struct Coverpixel {
  std::uint32_t breite = 0, hoehe = 0;
  std::shared_ptr<const std::vector<std::uint8_t>> pixel;
};

struct Anwendung {
  using Zeitpunkt = std::chrono::steady_clock::time_point;

  // Opening, switching and saving the volume, with the marks of unsaved work.
  struct Bandfelder {
    kern::Buch offenes_buch;
    std::string band_name;
    std::optional<std::filesystem::path> band_ordner;
    std::vector<BandEintrag> baende;
    std::vector<std::pair<BandEintrag, kern::Buch>> band_zwischenstaende;
    std::optional<Reihenband> reihenband;
    std::set<std::string> geaenderte_teile;
    bool struktur_geaendert = false;
    bool metadaten_geaendert = false;
    bool schnappschuss_erzwingen = false;
    // The highest backup number of the last manual save, when it kept a part's old text.
    std::optional<std::uint32_t> alter_stand_gesichert;
    std::optional<Zeitpunkt> letzte_aenderung;
    // A fingerprint of what each part file held when last read or written, by its file name.
    std::map<std::string, std::uint64_t> plattenstaende;
  };

  // The writing page: the current part and chapter in the editor, the counts, the panels.
  struct Navigationsfelder {
    Bereich bereich = Bereich::Schreiben;
    std::string aktueller_teil;
    std::string aktuelles_kapitel;
    EditorInhalt kapitel_inhalt;
    EditorInhalt notiz_editor;
    // The editor holds text not yet in its chapter: an arm that reads or changes chapter texts
    // writes it back first (editor_zurueckschreiben).
    bool editor_geaendert = false;
    // The undo history of every chapter edited since the volume was opened.
    Verlaeufe verlaeufe;
    // The open chapter's figures as the editor holds it; every chapter's by its id as the book
    // holds it (an arm that changes chapter texts outside the editor counts again: buch_zaehlen).
    Kapitelzaehlung kapitel_zaehlung;
    Kapitelzahlen buchzahlen;
    // The writing statistics with their changed flag and the instant of the last counted edit.
    kern::Schreibbuchfuehrung schreibbuchfuehrung;
    bool fokusmodus = false;
    bool seitenleisten = true;
    bool details = true;
    bool live_vorschau = false;
  };

  // The confirmation dialog and the name dialog.
  struct Dialogfelder {
    std::optional<Rueckfrage> rueckfrage;
    std::optional<Namensdialog> namensdialog;
  };

  // The timeline panel.
  struct Zeitleistenfelder {
    std::unique_ptr<Zeitleiste> zeitleiste_panel;
    // Outlasts the panel, so that opening it again reads no version file twice.
    kern::Wortzahlvorrat wortzahlen;
  };

  // The checks of the book, the inspector and the live preview.
  struct Pruefseitenfelder {
    std::uint8_t details_reiter = 0;
    bool inspektor_ziehen = false;
    std::optional<float> inspektor_zug;
    std::vector<std::optional<kern::CodeErgebnis>> codeergebnisse;
    std::vector<kern::Codeblock> codepruefung_bloecke;
    bool codepruefung_laeuft = false;
    std::vector<Kapitelbefund> buch_sprachbefunde;
    std::optional<std::string> buch_sprachpruefung_text;
    std::size_t buch_sprachpruefung_gesamt = 0;
    bool buch_sprachpruefung_laeuft = false;
    std::vector<oberflaeche::Raster> vorschau_bloecke;
    std::size_t vorschau_seitenzahl = 0;
    std::string vorschau_weg;
    std::vector<std::string> vorschau_hinweise;
    std::optional<std::string> vorschau_fehler;
    std::uint64_t vorschau_generation = 0;
    bool vorschau_laeuft = false;
    bool textvorschau = false;
    std::optional<Zeitpunkt> vorschau_faellig;
  };

  // Typesetting the book and running its build commands.
  struct Baufelder {
    std::vector<BauBefehl> projektbefehle;
    std::optional<std::size_t> laufender_befehl;
    std::vector<std::string> bau_protokoll;
    std::vector<Ausgabedatei> bau_ausgaben;
    std::optional<BauErgebnis> bau_ergebnis;  // none while a command runs and before the first
    std::optional<std::chrono::system_clock::time_point> bau_start;
    std::shared_ptr<std::atomic<bool>> bau_abbruch = std::make_shared<std::atomic<bool>>(false);
    bool satz_laeuft = false;
    std::optional<Satzfortschritt> satz_lauf;
    std::string satz_meldung;
    std::vector<Ausgabedatei> satz_dateien;  // sizes read once when the run ends
    std::vector<std::string> satz_hinweise;
    std::filesystem::path satz_ordner;
    std::uint64_t satz_texte = 0;  // fingerprint of the part files the running build read
    std::optional<kern::Satzseiten> letzte_satzseiten;
    std::uint32_t animationstakt_zaehler = 0;
  };

  // The cover designer.
  struct Coverfelder {
    kern::CoverDaten cover_daten;
    kern::Portalregeln portalregeln;
    std::size_t cover_portal = 0;
    std::uint64_t cover_vorschau_generation = 0;
    std::shared_ptr<Vorschaufolge> cover_folge = std::make_shared<Vorschaufolge>();
    Coverpixel cover_pixel;
    std::optional<oberflaeche::Raster> cover_vorschau;
    std::optional<oberflaeche::Raster> cover_graubild;
    std::optional<KlappentextPassung> klappentext_passung;
    bool cover_png_vorschau = false;  // the colour preview shows the volume's cover.png
    std::string cover_meldung;
    std::vector<std::filesystem::path> cover_exportdateien;
    std::optional<kern::CoverDaten> cover_vorher;
    // The colour suggestion decodes its image on a worker: the number of the newest request and
    // whether it still runs (opening another volume drops it).
    std::uint64_t farbvorschlag_lauf = 0;
    bool farbvorschlag_laeuft = false;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> bild_groesse;
    bool gesamtumschlag_zeigen = false;
    bool eink_vorschau = false;
    // The ISBN field saves on every key; one run of its keys keeps one copy of the book data,
    // made before the first key. Any other action on the cover page ends the run.
    bool isbn_kopie_angelegt = false;
  };

  // The book data form, the about dialog, the manual, shortcut recording and the tool probe.
  struct Einstellungsfelder {
    std::optional<kern::BandMetadaten> buchdaten_formular;
    kern::BandMetadaten buchdaten_anfang;  // the form's values when it opened: a save writes only what differs
    bool ueber_offen = false;
    bool handbuch_offen = false;
    std::optional<std::string> kuerzel_aufnahme;
    std::optional<std::string> kuerzel_vorgemerkt;  // a taken shortcut reported once while recording
    Werkzeugstand werkzeugstand;
    std::uint64_t werkzeug_lauf = 0;  // the number of the newest tool probe started
    // Looked up when the tool probe reports, not at every redraw.
    std::vector<Werkzeugbefund> werkzeugbefunde;
    std::optional<std::string> gs_pfad;
  };

  // Spelling and search and replace.
  struct Korrekturfelder {
    std::shared_ptr<Rechtschreibpruefer> rechtschreibpruefer;
    std::string woerterbuch_status = "Wörterbuch wird geladen …";
    std::set<std::string> ignorierte_woerter;
    std::optional<Suche> suchzustand;
    bool suchleiste_offen = false;
  };

  // The LanguageTool check of the chapter and the book's exceptions.
  struct Sprachfelder {
    std::vector<kern::Sprachhinweis> sprachbefunde;
    Pruefzustand sprachpruefung_zustand;
    std::optional<Zeitpunkt> pruefung_faellig;
    kern::Ausnahmen ausnahmen;
  };

  // The AI rephrasing and the local AI server.
  struct KiFelder {
    KiServerZustand ki_server;
    KiInstallation ki_installation;
    std::optional<KiBox> ki_box;
    std::optional<Hardware> hardware;
  };

  // The window, the menus, the command palette and the settings page.
  struct Bedienfelder {
    std::array<float, 2> fenstergroesse{1380, 880};
    std::optional<std::uint8_t> offenes_menue;  // the number of the open drop-down menu
    std::optional<Befehlspalette> befehlspalette;
    std::optional<OffeneEinstellungen> einstellungen_seite;
    std::optional<Kontextmenue> kontextmenue;
  };

  // The typesetting style editor and its sample.
  struct Stilfelder {
    satz::Satzstil satzstil;
    // The page the volume is set on (its series profile, else the built-in one) and the longest
    // code line the checks pass: the portal rules' limit or what fits its code column, the less.
    satz::Profil satzprofil;
    std::uint64_t code_grenze = kern::Portalregeln{}.code_zeilenlaenge;
    std::string stil_element;
    std::vector<oberflaeche::Raster> muster_seiten;
    std::string muster_fehler;
    std::uint64_t muster_generation = 0;
    // One sample compile at a time: edits during it leave one waiting request.
    bool muster_laeuft = false;
    bool muster_wartet = false;
    bool muster_offen = false;
    bool muster_farbig = false;
  };

  // The LanguageTool server and the tool installers.
  struct Installationsfelder {
    LtZustand lt_status;
    std::optional<kern::Kindprozess> lt_prozess;
    std::optional<LaufendeInstallation> installation;
    std::optional<std::string> installation_meldung;
    Installationsquellen quellen;  // where the installer's downloads come from
  };

  // Read and written by every area: the settings and the status line.
  Einstellungen konfig = einstellungen_standard();
  // The settings file was found unreadable at start-up and still waits to be kept aside.
  bool konfig_unlesbar = false;
  std::string status;

  Bandfelder band;
  Navigationsfelder navigation;
  Dialogfelder dialoge;
  Zeitleistenfelder zeitleiste;
  Pruefseitenfelder pruefen;
  Baufelder bau;
  Coverfelder cover;
  Einstellungsfelder einstellungen;
  Korrekturfelder korrektur;
  Sprachfelder sprache;
  KiFelder ki;
  Bedienfelder bedienung;
  Stilfelder stil;
  Installationsfelder installation;

  // The chapter editor's marking settings with the shared stores of its marks; filled while the
  // view builds, never by the update step.
  mutable std::optional<MarkiererEinstellungen> markierer_cache;
  // The chapter side panel's style analysis and what its pages read from the chapter's text;
  // the built Text page with what it shows; the chapter list's previews and the Details tab's
  // figures, each with its text. The view tells an unchanged text by the count of handled
  // messages (textmarke.hpp), which the update step alone moves on.
  mutable Stilanalysespeicher stilanalyse_zwischenspeicher;
  mutable Kapiteltextspeicher kapiteltext_cache;
  mutable std::shared_ptr<Textseitenvorrat> textseite_cache;
  mutable Kapitelansichtsspeicher kapitelansicht_cache;
  std::uint64_t aktualisierungen = 0;
  // The style analysis of each chapter with the hash of the text it was made of; filled while
  // the view builds the chapter colours.
  mutable std::map<std::string, std::pair<std::uint64_t, std::shared_ptr<const kern::StilAnalyse>>, std::less<>>
      kapitel_stil_cache;
  // The text preview's drawn blocks and rendered diagrams, made by the view when it first shows.
  mutable std::shared_ptr<Textvorschauvorrat> textvorschau_vorrat;
  // The listing and reference figures of the build and check pages, per chapter text.
  mutable Pruefzahlen pruefzahlen_cache;
  mutable std::shared_ptr<Pruefkartenvorrat> pruefkarten_vorrat;
  // The whole-book figures of the "Zahlen" page, per chapter text.
  mutable Buchkennzahlen buchkennzahlen_cache;
  // The settings page as last built, with everything it showed; reused while that is unchanged.
  mutable std::shared_ptr<Einstellungsvorrat> einstellungen_vorrat;
};

// The book counts as unsaved: changed part texts, a changed order or changed chapter data.
bool ungespeichert(const Anwendung& a);

}  // namespace app
