#include "app/shell/zeitleiste/zeitleiste_schreiben.hpp"

#include "app/shell/band_oeffnen.hpp"
#include "app/shell/band_schreiben.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/kapitelkennungen.hpp"
#include "app/shell/navigation.hpp"
#include "kern/speicher/struktur.hpp"

namespace app {

namespace {

std::expected<void, std::string> von_hand_sichern(Anwendung& a) {
  auto r = band_schreiben(a, std::chrono::seconds(0), true);
  if (!r) return std::unexpected(r.error());
  return {};
}

}  // namespace

std::expected<void, std::string> kapiteltext_ersetzen_und_sichern(Anwendung& a, std::string neuer_text) {
  const Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get();
  if (!z || !kern::kapitel_finden(a.band.offenes_buch, z->kapitel_id)) return std::unexpected("Kapitel fehlt");
  if (a.navigation.aktuelles_kapitel != z->kapitel_id) kapitel_wechseln(a, z->kapitel_id);
  if (auto r = von_hand_sichern(a); !r) return r;
  // The save cuts the part as its next load does: a heading typed meanwhile may have given the
  // panel's chapter another running number, and its old one to the chapter split off before it.
  // The panel follows its chapter; so does the restore, and the editor shows that chapter.
  const std::string kapitel_id = z->kapitel_id;
  if (a.navigation.aktuelles_kapitel != kapitel_id) kapitel_wechseln(a, kapitel_id);
  kern::Kapitel* k = kern::kapitel_finden(a.band.offenes_buch, kapitel_id);
  if (!k) return std::unexpected("Kapitel fehlt");
  k->text = std::move(neuer_text);
  kern::kapitel_kopf_pruefen(a.band.offenes_buch, kapitel_id, k->text);
  teil_geaendert(a, kapitel_id, Anwendung::Zeitpunkt::clock::now());
  // The version's heading may declare another id, or none.
  kennungen_nachfuehren(a);
  editor_neu_laden(a);
  buch_zaehlen(a);
  return von_hand_sichern(a);
}

std::expected<kern::Buch, std::string> aus_papierkorb_und_neu_laden(const kern::Buch& buch, const BandEintrag& band,
                                                                    const kern::PapierkorbEintrag& eintrag) {
  if (!buch.ordner) return band_laden(band);
  if (auto r = kern::aus_papierkorb_holen(*buch.ordner, eintrag); !r) return std::unexpected(r.error());
  return band_laden(band);
}

}  // namespace app
