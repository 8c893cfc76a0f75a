#include "app/shell/kapitelkennungen.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "app/shell/band_oeffnen.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/zeitleiste/zeitleiste.hpp"
#include "kern/speicher/sichern.hpp"
#include "kern/speicher/struktur.hpp"

namespace app {

namespace {

using Wechsel = std::vector<kern::Kennungswechsel>;

// Entries of chapters that the change does not name are dropped.
template <class Karte>
void umschluesseln(Karte& karte, const Wechsel& wechsel) {
  Karte neu;
  for (const kern::Kennungswechsel& w : wechsel)
    if (auto knoten = karte.extract(w.alt)) {
      knoten.key() = w.neu;
      neu.insert(std::move(knoten));
    }
  karte = std::move(neu);
}

void alles_umschluesseln(Anwendung& a, const Wechsel& wechsel) {
  a.navigation.aktuelles_kapitel = kern::kennung_nach(wechsel, a.navigation.aktuelles_kapitel).value_or(std::string());
  umschluesseln(a.navigation.verlaeufe, wechsel);
  umschluesseln(a.navigation.buchzahlen, wechsel);
  if (Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get())
    if (auto neu = kern::kennung_nach(wechsel, z->kapitel_id)) z->kapitel_id = std::move(*neu);
  // An open chapter menu stays the menu of its chapter; it closes when the chapter went.
  if (auto* m = a.bedienung.kontextmenue ? std::get_if<KapitelMenue>(&a.bedienung.kontextmenue->art) : nullptr) {
    if (auto neu = kern::kennung_nach(wechsel, m->kapitel)) m->kapitel = std::move(*neu);
    else a.bedienung.kontextmenue.reset();
  }
  std::erase_if(a.pruefen.buch_sprachbefunde, [&](Kapitelbefund& b) {
    auto neu = kern::kennung_nach(wechsel, b.kapitel);
    if (neu) b.kapitel = std::move(*neu);
    return !neu;
  });
}

// Where the author is typing: the caret as a byte offset into the text of the open chapter's part.
struct Schreibstelle {
  std::string teil;
  std::size_t stelle;
  std::size_t kapitelende;  // where the chapter that held the caret ended
};

// Byte offset of a (line, column) in a text, and back; lines end at "\n".
std::size_t versatz(std::string_view text, texteditor::Position p) {
  std::size_t anfang = 0;
  for (std::size_t z = 0; z < p.zeile; ++z) {
    const std::size_t umbruch = text.find('\n', anfang);
    if (umbruch == std::string_view::npos) return text.size();
    anfang = umbruch + 1;
  }
  return std::min(anfang + p.spalte, text.size());
}

texteditor::Position position(std::string_view text, std::size_t versatz) {
  const std::string_view davor = text.substr(0, std::min(versatz, text.size()));
  const std::size_t umbruch = davor.rfind('\n');
  const std::size_t anfang = umbruch == std::string_view::npos ? 0 : umbruch + 1;
  return {static_cast<std::size_t>(std::ranges::count(davor, '\n')), davor.size() - anfang};
}

// Only while the editor shows the open chapter's text as the book holds it.
std::optional<Schreibstelle> schreibstelle(const Anwendung& a) {
  const kern::Buch& buch = a.band.offenes_buch;
  const std::optional<std::string> teil_id = kern::teil_von_kapitel(buch, a.navigation.aktuelles_kapitel);
  if (!teil_id) return std::nullopt;
  const kern::Teil& teil = *kern::teil_finden(buch, *teil_id);
  const auto k = std::ranges::find(teil.kapitel, a.navigation.aktuelles_kapitel, &kern::Kapitel::id);
  if (editor_text(a.navigation.kapitel_inhalt) != k->text) return std::nullopt;
  std::vector<std::size_t> anfaenge;
  kern::teil_text(teil, &anfaenge);
  const CursorStand cursor = cursor_lesen(a.navigation.kapitel_inhalt);
  const std::size_t im_kapitel = versatz(k->text, {cursor.zeile, cursor.spalte});
  const std::size_t anfang = anfaenge[static_cast<std::size_t>(k - teil.kapitel.begin())];
  return Schreibstelle{*teil_id, anfang + im_kapitel, std::max(anfang + k->text.size(), anfang + 1)};
}

// The chapter that now holds the caret opens, unless the editor already shows it as it stands.
void schreibstelle_folgen(Anwendung& a, const Schreibstelle& s) {
  const kern::Teil* teil = kern::teil_finden(a.band.offenes_buch, s.teil);
  if (!teil || teil->kapitel.empty()) return;
  std::vector<std::size_t> anfaenge;
  kern::teil_text(*teil, &anfaenge);
  // The last chapter that begins at or before the caret, inside the chapter the caret was in: a
  // caret at that chapter's very end stays in it, not in the chapter that begins there.
  const auto nach = std::ranges::upper_bound(anfaenge, std::min(s.stelle, s.kapitelende - 1));
  const std::size_t i = nach == anfaenge.begin() ? 0 : static_cast<std::size_t>(nach - anfaenge.begin()) - 1;
  const kern::Kapitel& kapitel = teil->kapitel[i];
  if (kapitel.id == a.navigation.aktuelles_kapitel && editor_text(a.navigation.kapitel_inhalt) == kapitel.text) return;
  a.navigation.aktueller_teil = teil->id;
  a.navigation.aktuelles_kapitel = kapitel.id;
  kapitel_oeffnen(a, kapitel.text);
  const texteditor::Position p = position(kapitel.text, s.stelle - std::min(s.stelle, anfaenge[i]));
  a.navigation.kapitel_inhalt.schreiben()->puffer.setzen(p);
}

void neu_zaehlen(Anwendung& a, const std::set<std::string>& kapitel) {
  for (const std::string& id : kapitel)
    if (const kern::Kapitel* k = kern::kapitel_finden(a.band.offenes_buch, id))
      a.navigation.buchzahlen.insert_or_assign(k->id, kapitel_zaehlen(*k));
}

}  // namespace

std::vector<kern::Kennungswechsel> kennungen_nachfuehren(Anwendung& a, const std::set<std::string>* nur) {
  const std::optional<Schreibstelle> stelle = schreibstelle(a);
  kern::Neuschnitt schnitt = kern::buch_neu_schneiden(a.band.offenes_buch, nur);
  alles_umschluesseln(a, schnitt.wechsel);
  neu_zaehlen(a, schnitt.neue_texte);
  if (stelle && schnitt.neu_geschnitten.contains(stelle->teil)) schreibstelle_folgen(a, *stelle);
  // The chapter data file is keyed by id: a chapter whose id moved, or whose data wait for it to
  // come back, is kept so only when the file is written again.
  if (!schnitt.neu_geschnitten.empty() ||
      std::ranges::any_of(schnitt.wechsel, [](const kern::Kennungswechsel& w) { return w.alt != w.neu; }))
    a.band.metadaten_geaendert = true;
  return std::move(schnitt.wechsel);
}

void buch_neu_eingelesen(Anwendung& a, kern::Buch buch) {
  const Wechsel wechsel = kern::kennungen_nach_ort(a.band.offenes_buch, buch);
  a.band.offenes_buch = std::move(buch);
  alles_umschluesseln(a, wechsel);
  if (!a.navigation.aktuelles_kapitel.empty()) {
    a.navigation.aktueller_teil =
        kern::teil_von_kapitel(a.band.offenes_buch, a.navigation.aktuelles_kapitel).value_or(std::string());
    editor_neu_laden(a);
    return;
  }
  Auswahl erste = erste_auswahl(a.band.offenes_buch.teile);
  a.navigation.aktueller_teil = std::move(erste.teil);
  a.navigation.aktuelles_kapitel = std::move(erste.kapitel);
  a.navigation.editor_geaendert = false;
  kapitel_oeffnen(a, erste.text);
}

}  // namespace app
