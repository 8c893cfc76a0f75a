/*
 * Builds the writing page as one row of columns. schreiben_seite gathers the inputs from the
 * application state, and schreiben_ansicht asks schreibplatz which columns get room, looks up the
 * open chapter and appends the columns from left to right. One OffenesKapitel and one Textzahlen
 * are made per build and shared by the lists, the editor column and the inspector, so that they
 * show the same figures. The elements and messages in the inputs are moved out on the way, so a
 * SchreibenEingaben serves for a single build.
 */
#include "app/main/schreiben.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "app/ui/zusatz/bausteine.hpp"
#include "app/main/inspektor.hpp"
#include "app/main/markierung_hinweis.hpp"
#include "app/main/seitenleiste.hpp"
#include "app/design/optik.hpp"
#include "app/main/schreiben_eingaben.hpp"
#include "app/main/schreiben_listen.hpp"
#include "app/main/schreibplatz.hpp"
#include "app/shell/textzahlen.hpp"
#include "app/main/vorschau_spalte.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/text/unicode.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
using oberflaeche::Ausrichtung;

// A chapter without one shows the goal new chapters get.
constexpr std::uint64_t wortziel_ohne_kapitel = 2000;

// An unknown id falls back to the first part; null comes back only for a book without parts.
// kapitel_farben picks its part by the same rule, so change both together or the cards lose their
// colours.
const kern::Teil* gezeigter_teil(const kern::Buch& buch, std::string_view id) {
  for (const kern::Teil& t : buch.teile)
    if (t.id == id) return &t;
  return buch.teile.empty() ? nullptr : &buch.teile.front();
}

// The open chapter with its part; while the editor holds text not yet written back, a copy of
// the chapter with the editor's text, so that its preview, references and paragraphs follow the
// typing.
struct OffenesKapitel {
  const kern::Teil* teil = nullptr;
  const kern::Kapitel* kapitel = nullptr;
  std::optional<kern::Kapitel> wie_im_editor;
  // Null when no chapter is open. The pointer may lead into this object's own copy, so the object
  // has to outlive every use of it.
  const kern::Kapitel* gezeigt() const { return wie_im_editor ? &*wie_im_editor : kapitel; }
};

// Searches all parts, because the open chapter may belong to another part than the one the list
// shows. Without a match every field stays empty, and the page shows its state without a chapter.
OffenesKapitel offenes_kapitel(const kern::Buch& buch, std::string_view id, const EditorInhalt* neuer_text) {
  for (const kern::Teil& t : buch.teile)
    for (const kern::Kapitel& k : t.kapitel) {
      if (k.id != id) continue;
      OffenesKapitel offen{&t, &k, std::nullopt};
      // The fields are filled by position and must follow the order in kern::Kapitel. Only the
      // text comes from the editor; id, title, notes, goal and status stay those of the book.
      if (neuer_text)
        offen.wie_im_editor = kern::Kapitel{k.id,        k.titel,     k.datei,  editor_text(*neuer_text),
                                            k.notizen,   k.wortziel,  k.status};
      return offen;
    }
  return {};
}

El kopfzeile(const OffenesKapitel& offen, std::size_t woerter) {
  const Designfarben& f = aktuelle_farben();
  const std::string teil = offen.teil && !offen.teil->titel.empty() ? fmt::format("{}  ›", offen.teil->titel) : "";
  // The part's title is capped at 220 and the chapter's title takes the remaining room; both are
  // clipped instead of wrapped, so that long titles don't push the word count out of the row.
  return zeile({behaelter(text(teil).groesse(12).farbe(f.text_leise).ohne_umbruch()).max_breite(220).beschneiden(),
                behaelter(text(offen.kapitel ? offen.kapitel->titel : "Kein Kapitel geöffnet")
                              .groesse(12)
                              .farbe(f.text)
                              .ohne_umbruch())
                    .breite(fuellen())
                    .beschneiden(),
                text(fmt::format("{} Wörter", zahl_gruppiert(woerter))).groesse(12).farbe(f.text_leise)})
      .abstand(6)
      .innenabstand({9, 20})
      .ausrichtung_y(Ausrichtung::Mitte);
}

El statuszeile(const EditorInhalt& inhalt, const kern::Kapitel* k, std::size_t woerter) {
  const Designfarben& f = aktuelle_farben();
  const auto [zeile_nr, spalte_nr] = cursor_anzeige(inhalt);
  const std::uint64_t ziel = k ? k->wortziel : wortziel_ohne_kapitel;
  // The label prints this value as it is, while the bar below is clamped to 0 to 100: at 125 the
  // text would read 125 % beside a full bar.
  const float prozent = k ? kern::kapitel_fortschritt(*k, woerter) : 0.0f;
  auto leise = [&](std::string t) { return text(std::move(t)).groesse(11).farbe(f.text_leise); };
  return zeile({leise(fmt::format("Zeile {} · Spalte {}", zeile_nr, spalte_nr)), platz_fuellen(),
                leise(fmt::format("Ziel {} / {}", zahl_gruppiert(woerter), zahl_gruppiert(ziel))),
                behaelter(fortschritt(0, 100, std::clamp(prozent, 0.0f, 100.0f)).hoehe(fest(3)).optik(optik_fortschritt))
                    .breite(fest(90)),
                leise(fmt::format("{:.0f} %", prozent)), platz_fuellen(), leise("Strg+K Befehle")})
      .abstand(10)
      .innenabstand({6, 20})
      .ausrichtung_y(Ausrichtung::Mitte);
}

// The editor stands at the same place of the tree with and without the preview beside it, so
// that toggling the preview keeps its widget, and with it the keyboard focus and the scroll.
El editorbereich(El editor, El vorschau, bool live_vorschau) {
  // Both branches wrap this shell in exactly one more container inside the row, which puts the
  // editor at the same depth either way. A layer added or dropped in one branch only would give
  // the editor another place in the tree.
  El huelle = behaelter(std::move(editor)).breite(fuellen()).hoehe(fuellen());
  std::vector<El> teile;
  if (live_vorschau) {
    teile.push_back(behaelter(std::move(huelle)).breite(anteil(1)).hoehe(fuellen()));
    teile.push_back(trennlinie_senkrecht());
    teile.push_back(behaelter(std::move(vorschau)).breite(anteil(1)).hoehe(fuellen()));
  } else {
    // Without the preview the text column grows no wider than the configured column width and
    // stands centred in the free room. The preview element handed in is then dropped.
    teile.push_back(behaelter(std::move(huelle).max_breite(darstellung().spaltenbreite))
                        .breite(fuellen())
                        .hoehe(fuellen())
                        .ausrichtung_x(Ausrichtung::Mitte));
  }
  return zeile(std::move(teile)).breite(fuellen()).hoehe(fuellen());
}

// Moves the marking settings, the hint and the preview out of e, so it can run only once per
// build. The editor is built even with no chapter open; its last argument tells it which case it
// is.
El editorspalte(SchreibenEingaben& e, const OffenesKapitel& offen, const Textzahlen& zahlen, bool vorschau) {
  // Taken once for the header and the status bar, so that the two can't disagree; 0 without an
  // open chapter.
  const std::size_t woerter = offen.kapitel ? zahlen.woerter(*offen.kapitel) : 0;
  El editor = kapitel_editor(e.kapitel_inhalt, std::move(e.markierer), std::move(e.hinweis), offen.kapitel != nullptr);
  El spalte_el = spalte({kopfzeile(offen, woerter), editorbereich(std::move(editor), std::move(e.vorschau), vorschau),
                         statuszeile(e.kapitel_inhalt, offen.kapitel, woerter)})
                     .breite(fuellen())
                     .hoehe(fuellen());
  return behaelter(std::move(spalte_el)).breite(fuellen()).hoehe(fuellen()).optik(optik_hintergrund);
}

// The border in front of the inspector; a press starts dragging it.
El griff(Nachricht nachricht) {
  // The padding lies inside the mouse area, so a press just beside the thin line still takes hold
  // of it.
  return mausbereich(behaelter(trennlinie_senkrecht()).hoehe(fuellen()).innenabstand({0, 2}))
      .zeiger(oberflaeche::Zeiger::GroesseWaagrecht)
      .bei_links(std::move(nachricht));
}

}  // namespace

El schreiben_ansicht(SchreibenEingaben e) {
  // Focus mode overrules the switches for the lists and the inspector; the live preview keeps its
  // own setting.
  const bool listen = e.seitenleisten && !e.fokus_modus;
  // The first argument holds what is wanted, the result what is shown. From here on only the
  // result decides, since the window's width may have taken a column away.
  const Schreibplatz platz =
      schreibplatz({listen, listen, e.inspektor_offen && !e.fokus_modus, e.live_vorschau}, e.fensterbreite);
  const bool inspektor = platz.inspektor;
  // Only the lists and the inspector show what the chapter's text says.
  const bool text_gezeigt = e.editor_geaendert && (platz.kapitel || inspektor);
  // A null editor text avoids copying the whole chapter when nothing visible would show it. The
  // live preview doesn't depend on this copy, as it arrives finished in e.vorschau.
  const OffenesKapitel offen = offenes_kapitel(e.buch, e.aktuelles_kapitel, text_gezeigt ? &e.kapitel_inhalt : nullptr);
  std::optional<OffeneZahlen> offene_zahlen;
  if (e.offene_zahlen) offene_zahlen = OffeneZahlen{e.aktuelles_kapitel, *e.offene_zahlen};
  // A local like offen: the columns below get references and pointers to both, so the elements
  // they return must not hold on to them.
  const Textzahlen zahlen(e.buch, e.buchzahlen, offene_zahlen);
  std::vector<El> kinder;
  if (platz.teile) {
    kinder.push_back(teile_liste(e.buch, e.aktueller_teil, std::move(e.neuer_teil), zahlen));
    kinder.push_back(trennlinie_senkrecht());
  }
  if (platz.kapitel) {
    // The part follows aktueller_teil and the marked card aktuelles_kapitel; while the open
    // chapter lies in another part, no card is marked.
    kinder.push_back(kapitel_liste(gezeigter_teil(e.buch, e.aktueller_teil), e.aktuelles_kapitel,
                                   std::move(e.neues_kapitel), e.kapitel_farben, zahlen, offen.gezeigt(), e.ansichten));
    kinder.push_back(trennlinie_senkrecht());
  }
  kinder.push_back(editorspalte(e, offen, zahlen, platz.vorschau));
  if (inspektor) {
    kinder.push_back(griff(std::move(e.griff)));
    kinder.push_back(details_ansicht(e.buch.teile, e.aktuelles_kapitel, std::move(e.seitenleiste), e.inspektor_reiter,
                                     &zahlen, offen.gezeigt(), e.ansichten));
  }
  return zeile(std::move(kinder)).abstand(0).breite(fuellen()).hoehe(fuellen());
}

// The inspector's first tab has no use for the side panel, so an empty element takes its place
// there. The window's width is not considered here: a panel may be built and then not placed.
El schreiben_seite(const Anwendung& a) {
  // The panel is only built where the inspector shows it.
  const bool panel = a.navigation.details && !a.navigation.fokusmodus && a.pruefen.details_reiter != 0;
  // The initialisers have to keep the field order of SchreibenEingaben. The book, the editor
  // content, the ids and the book's figures are referred to, not copied, so the state must not
  // change during the build.
  return schreiben_ansicht({.buch = a.band.offenes_buch,
                            .aktueller_teil = a.navigation.aktueller_teil,
                            .aktuelles_kapitel = a.navigation.aktuelles_kapitel,
                            .kapitel_inhalt = a.navigation.kapitel_inhalt,
                            .fokus_modus = a.navigation.fokusmodus,
                            .seitenleisten = a.navigation.seitenleisten,
                            .inspektor_offen = a.navigation.details,
                            .live_vorschau = a.navigation.live_vorschau,
                            .neues_kapitel = n::NeuesKapitelDialog{},
                            .neuer_teil = n::NeuerTeilDialog{},
                            .seitenleiste = panel ? kapitel_seitenleiste(a) : platz(),
                            .inspektor_reiter = a.pruefen.details_reiter,
                            .griff = n::InspektorZiehenEnde{true},
                            .markierer = markierer_einstellungen(a),
                            .vorschau = a.navigation.live_vorschau ? vorschau_spalte(a) : platz(),
                            .hinweis = markierung_hinweis(a.sprache.sprachbefunde, a.korrektur.rechtschreibpruefer),
                            .kapitel_farben = kapitel_farben(a),
                            .buchzahlen = &a.navigation.buchzahlen,
                            .offene_zahlen = a.navigation.kapitel_zaehlung.stand(),
                            .editor_geaendert = a.navigation.editor_geaendert,
                            .ansichten = Kapitelansichten(&a),
                            .fensterbreite = a.bedienung.fenstergroesse[0]});
}

}  // namespace app
