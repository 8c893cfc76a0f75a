/*
 * Moves chapter text between the book and the editor buffer and keeps the figures in step. Opening
 * fills the buffer, takes a full count and clears the edit flag; an edit sets the flag and updates
 * the count from the changed lines; writing back stores text and count and clears the flag again.
 * The chapter is looked up each time by the current id, so a write-back has to come before that id
 * changes.
 */
#include "app/shell/editor.hpp"

#include "kern/markdown/kapitel.hpp"
#include "kern/speicher/struktur.hpp"
#include "kern/statistik/buchfuehrung.hpp"

namespace app {

bool ungespeichert(const Anwendung& a) {
  // The editor's own flag is not consulted; an edit shows up here through the mark on its part.
  return !a.band.geaenderte_teile.empty() || a.band.struktur_geaendert || a.band.metadaten_geaendert;
}

void kapitel_oeffnen(Anwendung& a, std::string_view text) {
  const kern::Kapitel* k = kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel);
  a.navigation.kapitel_inhalt = EditorInhalt(text);
  // Counts the buffer set just above, and the statistics below need this count, so the order
  // matters. Without a chapter the text is counted as not Typst.
  a.navigation.kapitel_zaehlung = Kapitelzaehlung(a.navigation.kapitel_inhalt.lesen()->puffer, k && kern::kapitel_ist_typst(*k));
  a.navigation.editor_geaendert = false;
  kern::kapitel_gezeigt(a.navigation.schreibbuchfuehrung, a.navigation.kapitel_zaehlung.stand().woerter);
  notizen_laden(a);
}

void editor_neu_laden(Anwendung& a) {
  const kern::Kapitel* k = kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel);
  const std::string_view text = k ? std::string_view(k->text) : std::string_view();
  // A text changed outside the editor (replaced, restored, a new heading) is one step of the
  // chapter's history, undone like an edit.
  if (k && editor_text(a.navigation.kapitel_inhalt) != text)
    a.navigation.verlaeufe[k->id].ersetzen(a.navigation.kapitel_inhalt.lesen()->puffer, text);
  // Comes after the history step, because opening replaces the buffer that still holds the old
  // text.
  kapitel_oeffnen(a, text);
}

void editor_bearbeitet(Anwendung& a, const texteditor::Aenderungsbereich& bereich) {
  a.navigation.editor_geaendert = true;
  const auto lesen = a.navigation.kapitel_inhalt.lesen();
  a.navigation.kapitel_zaehlung.nachzaehlen(lesen->puffer, bereich);
  if (bereich.ab == 0)
    kern::kapitel_kopf_pruefen(a.band.offenes_buch, a.navigation.aktuelles_kapitel, lesen->puffer.zeilen().front().text);
}

void editor_zurueckschreiben(Anwendung& a) {
  if (!a.navigation.editor_geaendert) return;
  if (kern::Kapitel* k = kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel)) {
    k->text = editor_text(a.navigation.kapitel_inhalt);
    // The running count already matches this text, so the book's figures are updated without
    // counting again.
    a.navigation.buchzahlen.insert_or_assign(k->id, a.navigation.kapitel_zaehlung.stand());
  }
  a.navigation.editor_geaendert = false;
}

void buch_zaehlen(Anwendung& a) {
  // Cleared first, so that chapters no longer in the book leave no figures behind.
  a.navigation.buchzahlen.clear();
  for (const kern::Teil& t : a.band.offenes_buch.teile)
    for (const kern::Kapitel& k : t.kapitel) a.navigation.buchzahlen.insert_or_assign(k.id, kapitel_zaehlen(k));
}

void notizen_laden(Anwendung& a) {
  const kern::Kapitel* k = kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel);
  a.navigation.notiz_editor = EditorInhalt(k ? std::string_view(k->notizen) : std::string_view());
}

void teil_geaendert(Anwendung& a, std::string_view kapitel_id, Anwendung::Zeitpunkt jetzt) {
  for (const kern::Teil& t : a.band.offenes_buch.teile)
    for (const kern::Kapitel& k : t.kapitel)
      if (k.id == kapitel_id) {
        a.band.geaenderte_teile.insert(t.id);
        a.band.letzte_aenderung = jetzt;
        return;
      }
  a.band.letzte_aenderung = jetzt;
}

void teil_vormerken(Anwendung& a, const std::optional<std::string>& teil_id) {
  if (teil_id) a.band.geaenderte_teile.insert(*teil_id);
}

}  // namespace app
