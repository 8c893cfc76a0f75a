/*
 * Lists the palette entries that do not depend on the book or the series, each pairing a label
 * with the action it triggers. Entries tied to a named command go through mit_kuerzel, which looks
 * the shortcut up in the settings at the time of the call; the others carry a fixed hint or an
 * empty one. The palette puts this list first and searches label and hint alike, so both the order
 * and the wording here decide what a query finds.
 */
#include "app/befehle/palette_feste_eintraege.hpp"

#include "app/befehle/befehle.hpp"

namespace app {
namespace {

// An entry whose hint is the current shortcut of a command: empty when it has none.
PaletteEintrag mit_kuerzel(const Einstellungen& e, Aktion aktion, std::string text, std::string_view befehl) {
  // The command name is plain text, so the compiler does not notice a misspelt one; it has to be
  // the name the shortcut settings use.
  std::string kuerzel = tasten_nachschlagen(e, befehl);
  // The display form is what ends up in the hint, and the hint is searched, so typing part of a
  // shortcut as it is shown finds its command. An empty lookup skips the conversion and leaves the
  // entry to be found by its label alone.
  return {std::move(aktion), std::move(text), kuerzel.empty() ? std::string() : kuerzel_anzeigen(kuerzel)};
}

}  // namespace

// The settings are read during the call and no reference to them is kept in the entries. A changed
// shortcut therefore appears only in a list built after the change.
std::vector<PaletteEintrag> palette_feste_eintraege(const Einstellungen& e) {
  using namespace aktion;
  // The order matters beyond looks: with an empty query and the palette's limit of 12, exactly the
  // entries from "Speichern" to "Vorheriger Suchtreffer" are shown, so a new entry near the top
  // pushes another out of that first view. Most switches carry no state, but SchreibmaschineSetzen
  // holds the value to set: while the setting is off the entry carries true, and used again after
  // the change it would set true once more. Fixed hints double as search words: "linux" finds the
  // LanguageTool instructions through theirs.
  return {
      mit_kuerzel(e, Speichern{}, "Speichern", "speichern"),
      mit_kuerzel(e, OrdnerOeffnen{}, "Ordner mit Buchprojekt öffnen …", "ordner"),
      mit_kuerzel(e, SprachpruefungStarten{}, "Kapitel auf Sprache prüfen", "pruefen"),
      mit_kuerzel(e, EinstellungenOeffnen{}, "Einstellungen …", "einstellungen"),
      {LanguagetoolAnleitungOeffnen{}, "LanguageTool installieren – Anleitung", "Linux, Windows, macOS"},
      {LanguagetoolStarten{}, "LanguageTool-Server starten", "Einstellungen · Prüfung"},
      {LanguagetoolStoppen{}, "LanguageTool-Server stoppen", "Einstellungen · Prüfung"},
      mit_kuerzel(e, NeuesKapitelDialog{}, "Neues Kapitel", "neues_kapitel"),
      mit_kuerzel(e, SucheOeffnen{false}, "Im Kapitel suchen und ersetzen", "suche"),
      mit_kuerzel(e, SucheOeffnen{true}, "In allen Bänden suchen und ersetzen", "suche_buch"),
      mit_kuerzel(e, SuchtrefferSpringen{+1}, "Nächster Suchtreffer", "suche_weiter"),
      mit_kuerzel(e, SuchtrefferSpringen{-1}, "Vorheriger Suchtreffer", "suche_zurueck"),
      mit_kuerzel(e, UmbenennenDialog{}, "Kapitel umbenennen", "umbenennen"),
      mit_kuerzel(e, HandbuchOeffnen{}, "Handbuch öffnen", "handbuch"),
      {SpendenSeiteOeffnen{}, "Zandorel unterstützen (Buy me a coffee)", ""},
      {UeberDialogOeffnen{}, "Über die Zandorel (Bausteine)", ""},
      {KapitelLoeschenFragen{}, "Kapitel löschen", ""},
      mit_kuerzel(e, KapitelVerschieben{-1}, "Kapitel nach oben schieben", "kapitel_hoch"),
      mit_kuerzel(e, KapitelVerschieben{+1}, "Kapitel nach unten schieben", "kapitel_runter"),
      {TeilUmbenennenDialog{}, "Teil umbenennen", ""},
      {TeilVerschieben{-1}, "Teil nach oben schieben", ""},
      {TeilVerschieben{+1}, "Teil nach unten schieben", ""},
      {TeilEntfernenFragen{}, "Teil entfernen", ""},
      {BuchdatenDialog{}, "Buchdaten bearbeiten (Titel, Autor, ISBN)", ""},
      mit_kuerzel(e, ZeitleisteOeffnen{}, "Zeitleiste: frühere Stände und Papierkorb", "verlauf"),
      {PapierkorbOeffnen{}, "Papierkorb: entfernte Teile zurückholen", ""},
      {NeuerTeilDialog{}, "Neuer Buchteil", ""},
      mit_kuerzel(e, VorschauUmschalten{}, "Live-Vorschau umschalten", "vorschau"),
      mit_kuerzel(e, SeitenleistenUmschalten{}, "Seitenleisten umschalten", "seitenleiste"),
      mit_kuerzel(e, DetailsUmschalten{}, "Details umschalten", "inspektor"),
      mit_kuerzel(e, SchreibmaschineSetzen{!e.schreibmaschine}, "Schreibmaschinen-Modus umschalten",
                  "schreibmaschine"),
      mit_kuerzel(e, FokusModusUmschalten{}, "Fokus-Modus umschalten", "fokus"),
      {StilhelferUmschalten{0}, "Stilhelfer Gedankenstriche umschalten", ""},
      {StilhelferUmschalten{1}, "Stilhelfer Füllformeln umschalten", ""},
      {StilhelferUmschalten{2}, "Stilhelfer Verbindungswörter umschalten", ""},
      {StilhelferUmschalten{3}, "Stilhelfer Lange Sätze umschalten", ""},
      {StilhelferUmschalten{4}, "Stilhelfer Dreierreihen umschalten", ""},
      {StilhelferAlleAus{}, "Alle Stilhelfer ausschalten", ""},
      mit_kuerzel(e, KapitelBlaettern{+1}, "Nächstes Kapitel", "kapitel_weiter"),
      mit_kuerzel(e, KapitelBlaettern{-1}, "Vorheriges Kapitel", "kapitel_zurueck"),
      mit_kuerzel(e, BereichWaehlen{Bereich::Schreiben}, "Gehe zu Schreiben", "bereich1"),
      mit_kuerzel(e, BereichWaehlen{Bereich::Bauen}, "Gehe zu Bauen", "bereich2"),
      mit_kuerzel(e, BereichWaehlen{Bereich::Pruefen}, "Gehe zu Prüfen", "bereich3"),
      mit_kuerzel(e, BereichWaehlen{Bereich::Zahlen}, "Gehe zu Zahlen", "bereich4"),
      mit_kuerzel(e, BereichWaehlen{Bereich::Cover}, "Cover gestalten", "bereich5"),
      {CoverExportieren{}, "Cover exportieren (PNG/SVG, alle Portale)", "Cover"},
      {AlleFassungenBauen{}, "Alle Fassungen bauen", "Bauen"},
      {Setzen{}, "Buch setzen (Druck-PDFs, EPUB, Verlagsordner)", "Bauen"},
      {AllePruefungenStarten{}, "Alle Prüfungen starten (Code und Sprache)", "Prüfen"},
      {CodepruefungStarten{}, "Codebeispiele prüfen (Rust, Dart/Flutter)", "Prüfen"},
      {BuchSprachpruefungStarten{}, "Ganzes Buch auf Sprache prüfen", "Prüfen"},
      {PortalregelnSchreiben{}, "Portalregeln als Datei anlegen", "Bauen"},
  };
}

}  // namespace app
