/*
 * Chooses, restores and deletes entries of the recycle bin. Restoring and deleting work on the
 * entry the panel has chosen and do nothing without one. A restore saves the volume, has the entry
 * put back and then swaps the newly read book in for the open one. Results and errors go to the
 * status text.
 */
#include <fmt/format.h>

#include "app/shell/band_schreiben.hpp"
#include "app/shell/editor.hpp"
#include "app/shell/kapitelkennungen.hpp"
#include "app/shell/plattenstand.hpp"
#include "app/shell/zeitleiste/nachrichten.hpp"
#include "app/shell/zeitleiste/zeitleiste_arme.hpp"
#include "app/shell/zeitleiste/zeitleiste_laden.hpp"
#include "app/shell/zeitleiste/zeitleiste_schreiben.hpp"

namespace app {

namespace n = nachrichten;

namespace {

// Null without a panel, without a choice or when the index lies past the list. The pointer leads
// into the panel's vector and holds only while that list stays as it is.
const kern::PapierkorbEintrag* gewaehlter_eintrag(const Zeitleiste* z) {
  return z && z->papierkorb_auswahl && *z->papierkorb_auswahl < z->papierkorb.size()
             ? &z->papierkorb[*z->papierkorb_auswahl]
             : nullptr;
}

}  // namespace

Aufgabe arm(Anwendung& a, n::PapierkorbEintragWaehlen m) {
  Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get();
  if (!z || m.index >= z->papierkorb.size()) return {};
  z->papierkorb_auswahl = m.index;
  // A confirmation asked for one entry must not carry over to the next one chosen.
  z->loeschen_bestaetigen = false;
  papierkorb_vorschau_laden(*z);
  return {};
}

Aufgabe arm(Anwendung& a, n::PapierkorbZurueckholen) {
  const kern::PapierkorbEintrag* gewaehlt = gewaehlter_eintrag(a.zeitleiste.zeitleiste_panel.get());
  if (!gewaehlt) return {};
  // A copy, because the title is still needed after calls that may change the panel's list.
  const kern::PapierkorbEintrag eintrag = *gewaehlt;
  // The open book is replaced further down, so unsaved text has to be written first; if that
  // fails, the entry stays in the bin.
  if (auto r = band_schreiben(a, std::chrono::seconds(0), true); !r) {
    a.status = fmt::format("Zurückholen fehlgeschlagen: {}", r.error());
    return {};
  }
  auto buch = aus_papierkorb_und_neu_laden(a.band.offenes_buch, BandEintrag{a.band.band_name, a.band.band_ordner}, eintrag);
  if (!buch) {
    a.status = fmt::format("Zurückholen fehlgeschlagen: {}", buch.error());
    return {};
  }
  buch_neu_eingelesen(a, std::move(*buch));
  plattenstaende_merken(a);
  buch_zaehlen(a);
  a.status = fmt::format("„{}“ zurückgeholt – er steht am Ende des Buches", eintrag.titel);
  zeitleiste_auffrischen(a, std::nullopt);
  return {};
}

Aufgabe arm(Anwendung& a, n::PapierkorbLoeschen) {
  Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get();
  if (!z) return {};
  // The first message only asks for confirmation; the flag is still set when the second arrives,
  // and that one deletes.
  if (!z->loeschen_bestaetigen) {
    z->loeschen_bestaetigen = true;
    return {};
  }
  const kern::PapierkorbEintrag* eintrag = gewaehlter_eintrag(z);
  if (!eintrag) return {};
  const std::string titel = eintrag->titel;
  if (auto r = kern::endgueltig_loeschen(eintrag->pfad); !r)
    a.status = fmt::format("Löschen fehlgeschlagen: {}", r.error());
  else
    a.status = fmt::format("„{}“ endgültig gelöscht", titel);
  // Runs after a failure too, so the panel is refreshed either way.
  zeitleiste_auffrischen(a, std::nullopt);
  return {};
}

}  // namespace app
