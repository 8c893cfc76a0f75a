/*
 * Builds the right-click menu as a layer over the whole window. The kind of menu held in m.art
 * selects both its nominal size and its list of entries; the size and the click position then give
 * the place of the card, and two spacers push it there. Entries do not act themselves: each sends
 * its action wrapped by befehl. A click beside the card sends KontextmenueSchliessen.
 */
#include "app/main/kontextmenue_ansicht.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

#include "app/design/design.hpp"
#include "app/design/optik.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/main/kapitelstatus.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/korrektur/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/sprache/nachrichten.hpp"
#include "app/shell/struktur/nachrichten.hpp"
#include "app/shell/zeitleiste/nachrichten.hpp"
#include "app/ui/zusatz/fokus.hpp"
#include "plattform/oberflaeche/bausteine.hpp"
#include "plattform/utf8/utf8.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;

constexpr float RAND = 8;
constexpr std::size_t MELDUNG_HOECHSTENS = 70;

// Wraps an entry's action so that the receiver learns both that the menu was used and what to do
// next. The action sits in a Kasten because a message cannot contain another Nachricht by value.
Nachricht befehl(Nachricht innen) { return n::KontextmenueAuswahl{Kasten<Nachricht>(std::move(innen))}; }

// One state as a menu row: coloured dot, label and, for the current state, a tick. The label fills
// the row, which keeps the tick at the right edge; the other states get an empty text in its
// place.
El statuszeile(kern::KapitelStatus status, bool aktuell) {
  const Designfarben& f = aktuelle_farben();
  El inhalt = zeile({text("●").groesse(9).zeilenhoehe(1.3F).farbe(status_farbe(status)),
                     text(std::string(status_beschriftung(status))).groesse(13).zeilenhoehe(1.3F).breite(fuellen()),
                     text(aktuell ? "✓" : "").groesse(12).zeilenhoehe(1.3F).farbe(f.akzent)})
                  .abstand(8)
                  .ausrichtung_y(oberflaeche::Ausrichtung::Mitte);
  return knopf(std::move(inhalt))
      .breite(fuellen())
      .innenabstand({5, 10})
      .optik(optik_menueeintrag(false))
      .bei_druck(befehl(n::KapitelStatusSetzen{status}));
}

// Only the cross reference entry carries the chapter's id. Renaming, state, moving and deleting
// send none, so the receiver must already know which chapter is meant. If the id is not found in
// the book, k is null: no state is ticked and the rest of the menu is built as usual.
std::vector<El> kapitel_eintraege(const KapitelMenue& m, const kern::Buch& buch) {
  const kern::Kapitel* k = kern::kapitel_finden(buch, m.kapitel);
  std::vector<El> e;
  e.push_back(menue_eintrag("Umbenennen …", "F2", befehl(n::UmbenennenDialog{}), false));
  e.push_back(menue_eintrag("Zeitleiste (frühere Stände) …", "Strg+H", befehl(n::ZeitleisteOeffnen{}), false));
  e.push_back(menue_eintrag("Verweis auf dieses Kapitel einfügen", "", befehl(n::VerweisEinfuegen{m.kapitel}), false));
  e.push_back(trennlinie());
  for (auto s : {kern::KapitelStatus::Entwurf, kern::KapitelStatus::InArbeit, kern::KapitelStatus::Ueberarbeitet,
                 kern::KapitelStatus::Fertig})
    e.push_back(statuszeile(s, k && k->status == s));
  e.push_back(trennlinie());
  // The number is the direction: -1 moves up, 1 moves down; the part menu uses the same signs.
  e.push_back(menue_eintrag("Nach oben schieben", "Alt+Umschalt+↑", befehl(n::KapitelVerschieben{-1}), false));
  e.push_back(menue_eintrag("Nach unten schieben", "Alt+Umschalt+↓", befehl(n::KapitelVerschieben{1}), false));
  e.push_back(trennlinie());
  e.push_back(menue_eintrag("Kapitel löschen …", "", befehl(n::KapitelLoeschenFragen{}), true));
  return e;
}

// None of these messages names the part, so the receiver has to know it; the TeilMenue itself is
// not read.
std::vector<El> teil_eintraege() {
  std::vector<El> e;
  e.push_back(menue_eintrag("Neues Kapitel in diesem Teil …", "Strg+Umschalt+N", befehl(n::NeuesKapitelDialog{}), false));
  e.push_back(menue_eintrag("Umbenennen …", "", befehl(n::TeilUmbenennenDialog{}), false));
  e.push_back(trennlinie());
  e.push_back(menue_eintrag("Nach oben schieben", "", befehl(n::TeilVerschieben{-1}), false));
  e.push_back(menue_eintrag("Nach unten schieben", "", befehl(n::TeilVerschieben{1}), false));
  e.push_back(trennlinie());
  e.push_back(menue_eintrag("Teil entfernen …", "", befehl(n::TeilEntfernenFragen{}), true));
  return e;
}

// A finding's message is cut after 70 characters, not bytes.
std::string kopfzeile(const WortMenue& m) {
  // art 0 stands for a word missing from the dictionary; any other value is treated as a finding
  // with a message of its own.
  if (m.art == 0) return "„" + m.wort + "“ steht nicht im Wörterbuch";
  std::size_t ende = 0, zeichen = 0;
  while (ende < m.meldung.size() && zeichen < MELDUNG_HOECHSTENS) {
    // Advancing by the length of a whole character keeps the cut from landing inside a multi-byte
    // one.
    ende += utf8::lesen(m.meldung, ende).laenge;
    ++zeichen;
  }
  // A message of exactly 70 characters ends the loop at its last byte and is returned whole; with
  // 71 the loop stops one character short, and the first 70 are followed by the ellipsis.
  if (ende >= m.meldung.size()) return m.meldung;
  return m.meldung.substr(0, ende) + " …";
}

std::vector<El> wort_eintraege(const WortMenue& m) {
  const Designfarben& f = aktuelle_farben();
  std::vector<El> e;
  e.push_back(behaelter(text(kopfzeile(m)).groesse(11).zeilenhoehe(1.3F).farbe(f.text_leise)).innenabstand({4, 10}));
  for (std::size_t i = 0; i < m.vorschlaege.size(); ++i) {
    // An unknown word is replaced by text and position, so the message carries both. A finding is
    // named by hinweis and the suggestion by its index, so this list must keep the order of the
    // finding's own suggestions.
    Nachricht einsetzen = m.art == 0 ? Nachricht(n::VorschlagEinsetzen{m.vorschlaege[i], m.zeile, m.von_spalte, m.bis_spalte})
                                     : Nachricht(n::HinweisVorschlagUebernehmen{m.hinweis, i});
    e.push_back(knopf(text(m.vorschlaege[i]).groesse(13).zeilenhoehe(1.3F))
                    .breite(fuellen())
                    .innenabstand({5, 10})
                    .optik(optik_menueeintrag(false))
                    .bei_druck(befehl(std::move(einsetzen))));
  }
  if (m.vorschlaege.empty())
    e.push_back(behaelter(text("Keine Vorschläge").groesse(13).zeilenhoehe(1.3F).farbe(f.text_leise)).innenabstand({5, 10}));
  e.push_back(trennlinie());
  // Unknown words end here with two entries; the ones below refer to a finding through m.hinweis.
  if (m.art == 0) {
    e.push_back(menue_eintrag("Merken", "für den Band", befehl(n::EigenesWortHinzufuegen{m.wort}), false));
    e.push_back(menue_eintrag("Ignorieren", "bis zum Neustart", befehl(n::WortIgnorieren{m.wort}), false));
    return e;
  }
  if (m.tippfehler) e.push_back(menue_eintrag("Wort merken", "für den Band", befehl(n::WortMerken{m.hinweis}), false));
  e.push_back(menue_eintrag("Ignorieren", "diese Stelle", befehl(n::HinweisVerwerfen{m.hinweis}), false));
  e.push_back(menue_eintrag("Regel ausschalten", "für den Band", befehl(n::RegelAusschalten{m.hinweis}), false));
  return e;
}

// Visitor for std::visit with one overload per kind of menu. A new kind without an overload here
// does not compile. It refers to the book without owning it, which suffices because it lives only
// for the visit.
struct Eintraege {
  const kern::Buch& buch;
  std::vector<El> operator()(const KapitelMenue& m) const { return kapitel_eintraege(m, buch); }
  std::vector<El> operator()(const TeilMenue&) const { return teil_eintraege(); }
  std::vector<El> operator()(const WortMenue& m) const { return wort_eintraege(m); }
};

}  // namespace

// Sends n exactly as given; entries of a context menu must pass it through befehl first.
El menue_eintrag(std::string beschriftung, std::string hinweis, Nachricht n, bool gefaehrlich) {
  const Designfarben& f = aktuelle_farben();
  El inhalt = zeile({text(std::move(beschriftung))
                         .groesse(13)
                         .zeilenhoehe(1.3F)
                         .breite(fuellen())
                         .farbe(gefaehrlich ? f.gefahr : f.text),
                     text(std::move(hinweis)).groesse(11).zeilenhoehe(1.3F).farbe(f.text_leise)})
                  .abstand(16);
  return fokus_knopf(knopf(std::move(inhalt))
                         .breite(fuellen())
                         .innenabstand({5, 10})
                         .optik(optik_menueeintrag(false))
                         .bei_druck(std::move(n)));
}

El kleiner_knopf(std::string beschriftung, Nachricht n) {
  return fokus_knopf(knopf(text(std::move(beschriftung)).groesse(11).zeilenhoehe(1.3F))
                         .breite(fuellen())
                         .innenabstand({2, 6})
                         .optik(optik_kleiner_knopf(false))
                         .bei_druck(std::move(n)));
}

// The width becomes the card's real width, while the height only serves to choose its place and
// does not limit it. For words it grows by 32 per suggestion: three give 206, none gives 142,
// since the line saying so takes up a row too. Changing the entries of a menu therefore calls for
// new numbers here.
std::array<float, 2> kontextmenue_groesse(const Kontextmenue& m) {
  if (std::holds_alternative<KapitelMenue>(m.art)) return {290, 360};
  if (std::holds_alternative<TeilMenue>(m.art)) return {290, 200};
  const auto& w = std::get<WortMenue>(m.art);
  return {260, 110 + 32 * static_cast<float>(std::max<std::size_t>(w.vorschlaege.size(), 1))};
}

// A 290 by 360 menu opened at (900, 700) in a 1000 by 800 window would end at 1060, so it opens
// upwards at 340; its left edge moves from 900 to 702.
std::array<float, 2> kontextmenue_lage(std::array<float, 2> groesse, std::array<float, 2> position,
                                       std::array<float, 2> fenster) {
  const auto [w, h] = groesse;
  const auto [x, y] = position;
  const float oben = y + h > fenster[1] ? std::max(y - h, RAND) : y;
  const float rechts = fenster[0] - w - RAND;
  // The left margin is applied last, so in a window too narrow for the menu it is the right side
  // that runs over. A window width that is not a number leaves x as it is.
  const float links = std::isnan(rechts) ? x : std::max(std::min(x, rechts), RAND);
  return {links, oben};
}

El kontextmenue_ansicht(const Kontextmenue& m, const kern::Buch& buch, std::array<float, 2> fenster) {
  const auto groesse = kontextmenue_groesse(m);
  const auto [links, oben] = kontextmenue_lage(groesse, m.position, fenster);
  El karte = behaelter(spalte(std::visit(Eintraege{buch}, m.art)).abstand(1).breite(fuellen()))
                 .breite(oberflaeche::fest(groesse[0]))
                 .innenabstand(5)
                 .optik(optik_dialog);
  El lage = spalte({platz_hoehe(oberflaeche::fest(oben)),
                    zeile({platz_breite(oberflaeche::fest(links)), undurchlaessig(std::move(karte))})});
  // The mouse area fills the window and closes the menu on either button; undurchlaessig around
  // the card sets the card apart from it.
  return mausbereich(behaelter(std::move(lage)).breite(fuellen()).hoehe(fuellen()))
      .bei_links(n::KontextmenueSchliessen{})
      .bei_rechts(n::KontextmenueSchliessen{});
}

}  // namespace app
