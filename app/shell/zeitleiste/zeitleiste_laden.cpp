/*
 * Fills the panel in two stages: a refresh writes the editor back, takes the chapter's current
 * text and lists versions and bin, then the chosen version and bin entry are read. The second
 * stage works on fields the first has set, jetzt_text, staende and auswahl among them, so the
 * order matters. The panel keeps the chapter id it was opened with, and a refresh works on that
 * chapter.
 */
#include "app/shell/zeitleiste/zeitleiste_laden.hpp"

#include <memory>

#include "app/shell/editor.hpp"
#include "kern/io/datei.hpp"
#include "kern/speicher/geloeschte_kapitel.hpp"
#include "kern/speicher/struktur.hpp"
#include "kern/speicher/versionskapitel.hpp"
#include "kern/speicher/versionswortzahlen.hpp"

namespace app {

namespace {

// The panel's chapter as the book holds it: after the editor was written back, that is what the
// author sees, also when the editor meanwhile shows another chapter.
std::string kapiteltext(const kern::Buch& buch, const std::string& kapitel_id) {
  const kern::Kapitel* k = kern::kapitel_finden(buch, kapitel_id);
  return k ? k->text : std::string();
}

// Matches by path, since indices change between listings; a vanished version falls back to index
// 0, an empty list to no choice.
std::optional<std::size_t> wahl_behalten(const std::vector<kern::Stand>& staende,
                                         const std::optional<std::filesystem::path>& behalten) {
  if (behalten)
    for (std::size_t i = 0; i < staende.size(); ++i)
      if (staende[i].pfad == *behalten) return i;
  if (staende.empty()) return std::nullopt;
  return 0;
}

// The chapter's part was just listed: only the other parts' folders are listed again.
void belegung_zaehlen(const kern::Buch& buch, Zeitleiste& z) {
  // With no versions listed there is nothing to add, so teil stays empty and the loop is skipped.
  const std::optional<std::string> teil = z.staende.empty() ? std::nullopt : kern::teil_von_kapitel(buch, z.kapitel_id);
  kern::Belegung belegung = kern::staende_belegung(buch, teil.value_or(""));
  // Adds the chapter's own part from the list in memory: 12 versions elsewhere and 3 listed give
  // 15.
  if (teil)
    for (const kern::Stand& stand : z.staende) {
      ++belegung.anzahl;
      belegung.bytes += stand.groesse;
    }
  z.anzahl_staende = belegung.anzahl;
  z.belegt = belegung.bytes;
}

}  // namespace

void zeitleiste_oeffnen(Anwendung& a, bool papierkorb) {
  editor_zurueckschreiben(a);
  auto z = std::make_unique<Zeitleiste>();
  z->kapitel_id = a.navigation.aktuelles_kapitel;
  const kern::Kapitel* k = kern::kapitel_finden(a.band.offenes_buch, z->kapitel_id);
  z->kapitel_titel = k ? k->titel : "Kapitel";
  z->papierkorb_ansicht = papierkorb;
  // Must be in place before the refresh, which fetches the panel from a.
  a.zeitleiste.zeitleiste_panel = std::move(z);
  zeitleiste_auffrischen(a, std::nullopt);
}

void zeitleiste_auffrischen(Anwendung& a, const std::optional<std::filesystem::path>& behalten) {
  Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get();
  if (!z) return;
  editor_zurueckschreiben(a);
  const kern::Buch& buch = a.band.offenes_buch;
  z->jetzt_text = kapiteltext(buch, z->kapitel_id);
  z->ungespeichert = ungespeichert(a);
  z->staende = kern::staende_eines_kapitels(buch, z->kapitel_id, a.zeitleiste.wortzahlen);
  belegung_zaehlen(buch, *z);
  z->papierkorb = kern::papierkorb_eintraege(buch);

  z->auswahl = wahl_behalten(z->staende, behalten);
  // The old set holds indices into the previous list.
  z->offene_sitzungen.clear();
  if (z->auswahl) z->offene_sitzungen.insert(sitzung_von(z->staende, *z->auswahl).erster);
  stand_laden(buch, *z);

  // The bin's choice is kept by index, not by path: index 2 survives with three entries but
  // becomes 0 with two.
  if (!z->papierkorb_auswahl || *z->papierkorb_auswahl >= z->papierkorb.size())
    z->papierkorb_auswahl = z->papierkorb.empty() ? std::nullopt : std::optional<std::size_t>(0);
  z->loeschen_bestaetigen = false;
  papierkorb_vorschau_laden(*z);
}

void stand_laden(const kern::Buch& buch, Zeitleiste& z) {
  // Cleared up front, so the early return leaves nothing of the version chosen before.
  z.stand_text.reset();
  z.geloeschte_kapitel.clear();
  z.vergleich.reset();
  z.name_eingabe.clear();
  if (!z.auswahl || *z.auswahl >= z.staende.size()) return;
  const kern::Stand& stand = z.staende[*z.auswahl];
  z.stand_text = kern::stand_kapiteltext(buch, stand.pfad, z.kapitel_id);
  z.name_eingabe = stand.name.value_or("");
  if (const auto teil = kern::teil_von_kapitel(buch, z.kapitel_id))
    z.geloeschte_kapitel = kern::geloeschte_kapitel(buch, *kern::teil_finden(buch, *teil), stand.pfad);
  // The version is the first side and the current text the second; without a text from the version
  // there is no comparison.
  if (z.stand_text) z.vergleich = kern::fassungen_vergleichen(*z.stand_text, z.jetzt_text);
}

void papierkorb_vorschau_laden(Zeitleiste& z) {
  z.papierkorb_vorschau.reset();
  if (!z.papierkorb_auswahl || *z.papierkorb_auswahl >= z.papierkorb.size()) return;
  if (auto text = kern::textdatei_lesen(z.papierkorb[*z.papierkorb_auswahl].pfad)) z.papierkorb_vorschau = std::move(*text);
}

}  // namespace app
