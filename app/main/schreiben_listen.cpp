/*
 * Builds the two list columns of the writing page: the book's head above its parts, and the
 * chapters of one part as cards. kapitel_liste first reads each chapter into a Karte, and
 * karten_spalte then builds the cards, all at once or on demand. Every part entry and card carries
 * a key hashed from what it shows, by which an unchanged one keeps its widget. Anything new that
 * an entry displays must therefore also go into its key, or the change may not appear.
 */
#include "app/main/schreiben_listen.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "app/ui/zusatz/bausteine.hpp"
#include "app/main/kapitelstatus.hpp"
#include "app/main/schreibplatz.hpp"
#include "app/design/optik.hpp"
#include "app/shell/kontextmenue.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/ui/zusatz/fokus.hpp"
#include "app/ui/zusatz/kontext.hpp"
#include "kern/markdown/format.hpp"
#include "kern/markdown/kapitel.hpp"
#include "plattform/oberflaeche/bausteine.hpp"
#include "plattform/oberflaeche/liste.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
using oberflaeche::Ausrichtung;
using oberflaeche::Punkt;

// One standard page (Normseite) holds 1800 characters.
constexpr float zeichen_je_normseite = 1800.0f;

El buchkopf(const kern::Buch& buch, const Textzahlen& zahlen) {
  const Designfarben& f = aktuelle_farben();
  // 45000 characters make 25 pages. The label rounds to whole pages, so a book of fewer than 900
  // characters shows 0.
  const float normseiten = static_cast<float>(zahlen.buch_zeichen()) / zeichen_je_normseite;
  return spalte({text(buch.metadaten.titel).groesse(15).sans().halbfett().farbe(f.text),
                 text(buch.metadaten.untertitel).groesse(12).farbe(f.text_leise),
                 text(fmt::format("{} Wörter · {:.0f} Normseiten", zahl_gruppiert(zahlen.buch_woerter()), normseiten))
                     .groesse(11)
                     .farbe(f.text_leise)})
      .abstand(3)
      .innenabstand({0, 8});
}

// Chains values into one 64-bit key. It builds on std::hash, whose results are only sure to repeat
// within one run of the program, so the keys must not be stored.
class Mischung {
 public:
  template <class T>
  Mischung& dazu(const T& wert) {
    // The multiplication after each XOR makes the order of the calls count; with XOR alone, two
    // equal values would cancel each other out.
    wert_ = (wert_ ^ std::hash<T>{}(wert)) * 0x100000001b3ull;
    return *this;
  }
  // Overload resolution prefers this to the template, so a colour goes in channel by channel and
  // needs no std::hash of its own.
  Mischung& dazu(Farbe f) { return dazu(f.r).dazu(f.g).dazu(f.b).dazu(f.a); }
  std::uint64_t wert() const { return wert_; }

 private:
  std::uint64_t wert_ = 0xcbf29ce484222325ull;
};

// The part entry's key: all it shows and the design colours it is drawn in.
std::uint64_t teil_schluessel(const kern::Teil& t, bool gewaehlt, std::uint64_t woerter) {
  const Designfarben& f = aktuelle_farben();
  Mischung m;
  // The file name belongs here because it decides the "typ" mark and stands in the tooltip. Of the
  // chapters only their number counts, since the entry shows nothing else of them but the word
  // total.
  m.dazu(t.id).dazu(t.titel).dazu(t.datei).dazu(t.kapitel.size()).dazu(woerter).dazu(gewaehlt);
  return m.dazu(f.text).dazu(f.text_leise).dazu(f.akzent).wert();
}

El teil_eintrag(const kern::Teil& t, bool gewaehlt, std::uint64_t woerter) {
  const Designfarben& f = aktuelle_farben();
  std::vector<El> inhalt{text("▤").groesse(13).farbe(gewaehlt ? f.akzent : f.text_leise),
                         // The title takes the room the marks leave and wraps there, so the
                         // chapter count keeps its place in the row.
                         text(t.titel).groesse(13).farbe(f.text).breite(fuellen())};
  if (kern::ist_typst(t.datei)) inhalt.push_back(text("typ").groesse(10).sans().halbfett().farbe(f.akzent));
  inhalt.push_back(text(fmt::format("{}", t.kapitel.size())).groesse(11).farbe(f.text_leise));
  El eintrag = fokus_knopf(knopf(zeile(std::move(inhalt)).abstand(8).ausrichtung_y(Ausrichtung::Mitte))
                               .innenabstand({6, 8})
                               .optik(optik_menueeintrag(gewaehlt))
                               .bei_druck(n::TeilWaehlen{t.id}));
  // The handler captures its own copy of the id: it runs on a later click, when the reference t
  // may no longer be valid.
  El bereich = kontextbereich(std::move(eintrag), [id = t.id](Punkt p) -> Nachricht {
    return n::KontextmenueOeffnen{Kontextmenue{TeilMenue{id}, {p.x, p.y}}};
  });
  El tipp = behaelter(text(fmt::format("{} · {} Wörter in {} Kapiteln  ·  Rechtsklick: Umbenennen, Verschieben …",
                                       t.datei, zahl_gruppiert(woerter), t.kapitel.size()))
                          .groesse(11))
                .innenabstand({4, 8})
                .optik(optik_hinweis);
  // A key typed in the editor changes the entry of its part only.
  return tooltip(std::move(bereich), std::move(tipp), oberflaeche::TooltipLage::Rechts)
      .luecke(0)
      .tipp_innenabstand(5)
      .fassung(teil_schluessel(t, gewaehlt, woerter));
}

El status_plakette(kern::KapitelStatus status) {
  return behaelter(text(std::string(status_beschriftung(status))).groesse(10))
      .innenabstand({1, 7})
      .optik(optik_plakette(status_farbe(status)));
}

El fortschritt_balken(float prozent, float breite) {
  // Callers may pass progress beyond the goal: 130 draws a full bar, while the figures beside it
  // still show the true word count.
  prozent = std::clamp(prozent, 0.0f, 100.0f);
  return behaelter(fortschritt(0, 100, prozent).hoehe(fest(3)).optik(optik_fortschritt)).breite(fest(breite));
}

// What one chapter card shows, read from the chapter once: the card is built from it, and a
// card whose reading stayed the same keeps its widget.
struct Karte {
  // Held by value, so that a card can be built after this view function has returned, without
  // reaching back into the book.
  std::string id, titel, vorschau;
  kern::KapitelStatus status = kern::KapitelStatus::Entwurf;
  std::size_t woerter = 0, wortziel = 0;
  float fortschritt = 0;
  bool gewaehlt = false;
  std::optional<Farbe> farbe;
};

// The word count is handed in instead of taken from k, so that the card agrees with the list's
// other figures; the progress is worked out from that same count. A chapter missing from farben
// simply gets no colour.
Karte karte_lesen(const kern::Kapitel& k, bool gewaehlt, const std::map<std::string, Farbe>& farben,
                  std::size_t woerter, const Kapitelansichten& ansichten) {
  const auto farbe = farben.find(k.id);
  return Karte{.id = k.id,
               .titel = k.titel,
               .vorschau = ansichten.vorschau(k),
               .status = k.status,
               .woerter = woerter,
               .wortziel = k.wortziel,
               .fortschritt = kern::kapitel_fortschritt(k, woerter),
               .gewaehlt = gewaehlt,
               .farbe = farbe == farben.end() ? std::nullopt : std::optional(farbe->second)};
}

// The card's row key: all it shows and the design colours it is drawn in.
std::uint64_t karten_schluessel(const Karte& k) {
  const Designfarben& f = aktuelle_farben();
  Mischung m;
  m.dazu(k.id).dazu(k.titel).dazu(k.vorschau).dazu(static_cast<int>(k.status)).dazu(k.woerter).dazu(k.wortziel);
  // Whether there is a colour goes in before the colour itself, so that gaining or losing one
  // changes the key by itself.
  m.dazu(k.fortschritt).dazu(k.gewaehlt).dazu(k.farbe.has_value());
  if (k.farbe) m.dazu(*k.farbe);
  // The badge takes its colour from status_farbe, so a change of design has to reach the key
  // through it as well as through the text colours.
  return m.dazu(f.text).dazu(f.text_leise).dazu(status_farbe(k.status)).wert();
}

El kapitel_knopf(const Karte& k) {
  const Designfarben& f = aktuelle_farben();
  std::vector<El> inhalt{text(k.titel).groesse(14).sans().halbfett().farbe(f.text)};
  // A chapter without preview text gets no empty line; its card is just lower.
  if (!k.vorschau.empty()) inhalt.push_back(text(k.vorschau).groesse(12).farbe(f.text_leise));
  inhalt.push_back(zeile({status_plakette(k.status), platz_fuellen(),
                          text(fmt::format("{} / {}", zahl_gruppiert(k.woerter), zahl_gruppiert(k.wortziel)))
                              .groesse(10)
                              .farbe(f.text_leise),
                          fortschritt_balken(k.fortschritt, 44)})
                       .abstand(6)
                       .ausrichtung_y(Ausrichtung::Mitte));
  return fokus_knopf(knopf(spalte(std::move(inhalt)).abstand(5))
                         .innenabstand(10)
                         .optik(optik_menueeintrag(k.gewaehlt))
                         .bei_druck(n::KapitelWaehlen{k.id}));
}

// Wraps the card from the inside out: button, optional colour, context menu. The key sits on the
// outermost element, so it stands for everything inside.
El kapitel_eintrag(const Karte& k) {
  El eintrag = kapitel_knopf(k);
  // A rated chapter gets a strip of width 5 in its colour and a fainter ground of the same colour
  // behind the whole card; without a rating the bare button is used.
  if (k.farbe) {
    El streifen = behaelter(platz()).breite(fest(5)).hoehe(fuellen()).optik(optik_farbflaeche(*k.farbe, 1.0f, 3));
    eintrag = behaelter(zeile({std::move(streifen), std::move(eintrag)}).abstand(2).hoehe(schrumpfen()))
                  .optik(optik_farbflaeche(*k.farbe, 0.3f, 7));
  }
  // A key typed in the editor changes the card of its chapter only.
  return kontextbereich(std::move(eintrag), [id = k.id](Punkt p) -> Nachricht {
           return n::KontextmenueOeffnen{Kontextmenue{KapitelMenue{id}, {p.x, p.y}}};
         })
      .fassung(karten_schluessel(k));
}

// Up to this many cards the list is built whole, so that the keyboard's focus moves through every
// card; a longer list keeps live cards only near sight. Either way a card whose reading stayed the
// same keeps its widget as it is.
constexpr std::size_t ganz_gebaut_hoechstens = 40;

El karten_spalte(std::vector<Karte> karten) {
  // 40 cards are still built whole, 41 go to the list that builds on demand.
  if (karten.size() <= ganz_gebaut_hoechstens) {
    std::vector<El> eintraege;
    for (const Karte& k : karten) eintraege.push_back(kapitel_eintrag(k));
    return spalte(std::move(eintraege)).breite(fuellen()).abstand(2);
  }
  // The list calls bauen after this function has returned. The captured shared pointer keeps the
  // cards alive for as long as the list holds the callback, and const keeps them in step with the
  // keys.
  auto geteilt = std::make_shared<const std::vector<Karte>>(std::move(karten));
  oberflaeche::ListenDaten daten{.bauen = [geteilt](std::size_t i) { return kapitel_eintrag((*geteilt)[i]).k; },
                                 .abstand = 2};
  // The keys stand in the order of the cards: index i has to mean the same card here and in bauen.
  for (const Karte& k : *geteilt) daten.schluessel.push_back(karten_schluessel(k));
  // The same hashes serve as row keys and as versions, so a change in what a card shows alters
  // both.
  daten.fassungen = daten.schluessel;
  return eigenes<oberflaeche::Liste>(std::move(daten)).breite(fuellen());
}

}  // namespace

// Both lists use it for adding; the message is fixed when the button is built, and the hint text
// appears by way of mit_hinweis.
El plus_knopf(std::string hinweis, Nachricht nachricht) {
  El plus = knopf(text("+").groesse(16).zeilenhoehe(1.3f))
                .innenabstand({0, 8})
                .zentriert()
                .optik(optik_kleiner_knopf(false))
                .bei_druck(std::move(nachricht));
  return mit_hinweis(std::move(plus), std::move(hinweis));
}

El teile_liste(const kern::Buch& buch, std::string_view aktueller_teil, Nachricht neuer_teil,
               const Textzahlen& zahlen) {
  std::vector<El> eintraege;
  // Exactly the given id is marked. The word total is fetched per part, as it is both shown in the
  // tooltip and part of the entry's key.
  for (const kern::Teil& t : buch.teile) eintraege.push_back(teil_eintrag(t, t.id == aktueller_teil, zahlen.teil_woerter(t)));
  El kopfzeile = zeile({behaelter(abschnitt_titel("Teile")).innenabstand({0, 8}), platz_fuellen(),
                        plus_knopf("Neuer Buchteil", std::move(neuer_teil))})
                     .ausrichtung_y(Ausrichtung::Mitte);
  // Only the entries scroll; the book's head and the "+" button stay outside and remain in view.
  El liste = rollbereich(spalte(std::move(eintraege)).breite(fuellen()).abstand(1));
  return behaelter(spalte({buchkopf(buch, zahlen), platz_hoehe(fest(10)), std::move(kopfzeile), std::move(liste)}).abstand(6))
      .breite(fest(TEILLISTE_BREITE))
      .hoehe(fuellen())
      .innenabstand({16, 10})
      .optik(optik_leiste);
}

El kapitel_liste(const kern::Teil* teil, std::string_view aktuelles_kapitel, Nachricht neues_kapitel,
                 const std::map<std::string, Farbe>& kapitel_farben, const Textzahlen& zahlen,
                 const kern::Kapitel* gezeigt, const Kapitelansichten& ansichten) {
  const Designfarben& f = aktuelle_farben();
  // A null part counts as one without chapters. The loop below then never runs, so teil is not
  // dereferenced there.
  const std::size_t anzahl = teil ? teil->kapitel.size() : 0;
  El kopf = zeile({spalte({text(teil ? teil->titel : "Kein Teil ausgewählt").groesse(15).sans().halbfett().farbe(f.text),
                           text(fmt::format("{} Kapitel · {} Wörter", anzahl, zahl_gruppiert(teil ? zahlen.teil_woerter(*teil) : 0)))
                               .groesse(11)
                               .farbe(f.text_leise)})
                       .abstand(3),
                   plus_knopf("Neues Kapitel  ·  Strg+Umschalt+N", std::move(neues_kapitel))})
               .abstand(8)
               .innenabstand({0, 8});
  std::vector<Karte> karten;
  for (std::size_t i = 0; i < anzahl; ++i) {
    const kern::Kapitel& k = teil->kapitel[i];
    // The open chapter's card is read from gezeigt, which may carry the editor's unsaved text, so
    // its preview follows the typing. The other cards come straight from the book.
    const kern::Kapitel& bild = gezeigt && gezeigt->id == k.id ? *gezeigt : k;
    // The selection and the word count go by the book's chapter k, the preview, status and goal by
    // bild; both have the same id, so the colour lookup finds the same entry.
    karten.push_back(karte_lesen(bild, k.id == aktuelles_kapitel, kapitel_farben, zahlen.woerter(k), ansichten));
  }
  // Shown for a part without chapters and also when there is no part at all; in the second case
  // the head says that none is chosen.
  El inhalt = anzahl == 0 ? spalte({behaelter(text("Noch keine Kapitel. Mit + legst du das erste an.").groesse(12).farbe(f.text_leise))
                                        .innenabstand({12, 8})})
                                .breite(fuellen())
                                .abstand(2)
                          : karten_spalte(std::move(karten));
  // The head with the part's title and the "+" button stays in place while the cards scroll
  // beneath it.
  El liste = rollbereich(std::move(inhalt));
  return behaelter(spalte({std::move(kopf), platz_hoehe(fest(8)), std::move(liste)}).abstand(4))
      .breite(fest(KAPITELLISTE_BREITE))
      .hoehe(fuellen())
      .innenabstand({16, 10})
      .optik(optik_flaeche);
}

}  // namespace app
