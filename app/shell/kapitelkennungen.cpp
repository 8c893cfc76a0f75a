#include "app/shell/kapitelkennungen.hpp"

#include <algorithm>
#include <variant>
#include <vector>

#include "app/shell/band_oeffnen.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/zeitleiste/zeitleiste.hpp"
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

}  // namespace

std::vector<kern::Kennungswechsel> kennungen_nachfuehren(Anwendung& a) {
  Wechsel wechsel = kern::kennungen_erneuern(a.band.offenes_buch);
  alles_umschluesseln(a, wechsel);
  // The chapter data file is keyed by id: a chapter whose id moved takes its notes and state along
  // only when the file is written again.
  if (std::ranges::any_of(wechsel, [](const kern::Kennungswechsel& w) { return w.alt != w.neu; }))
    a.band.metadaten_geaendert = true;
  return wechsel;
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
