/*
 * Builds the language-check block from the application state: a header with the check button, one
 * status line, the rephrasing controls when AI is on, and a card for each finding up to a limit.
 * Nothing is changed here; each button only carries a message. The messages of a card name the
 * finding, and where needed the suggestion, by its index in the state's lists, so the cards have
 * to be numbered as those lists are.
 */
#include "app/main/sprachblock.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "app/design/optik.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/shell/ki/nachrichten.hpp"
#include "app/shell/sprache/nachrichten.hpp"
#include "app/ui/zusatz/fokus.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
using oberflaeche::Ausrichtung;

// Upper limits on what is drawn: findings in the block and suggestions on one card. The lists
// themselves are not shortened.
constexpr std::size_t gezeigte_befunde = 40;
constexpr std::size_t gezeigte_vorschlaege = 3;

El verweis_knopf(std::string beschriftung, Nachricht nachricht) {
  return knopf(text(std::move(beschriftung)).groesse(10)).innenabstand({1, 5}).optik(optik_verweis).bei_druck(
      std::move(nachricht));
}

El kopfzeile(bool eingeschaltet) {
  // With the check switched off the optional stays empty, so the button is still drawn but has no
  // message to send.
  std::optional<Nachricht> pruefen;
  if (eingeschaltet) pruefen = n::SprachpruefungStarten{};
  El knopf_el = knopf(text("Prüfen").groesse(11)).innenabstand({2, 6}).optik(optik_verweis).bei_druck_vielleicht(pruefen);
  return zeile({text("Sprachprüfung").groesse(12).farbe(aktuelle_farben().text_leise), platz_fuellen(),
                fokus_knopf(std::move(knopf_el))})
      .ausrichtung_y(Ausrichtung::Mitte);
}

El statustext(const Anwendung& a) {
  const Designfarben& f = aktuelle_farben();
  auto t = [](std::string s, Farbe c) { return text(std::move(s)).groesse(11).farbe(c); };
  // The setting is tested before the check's state, so a result left from an earlier check is not
  // shown while checking is off.
  if (!a.konfig.sprachpruefung) return t("Ausgeschaltet – siehe Einstellungen", f.text_leise);
  const Pruefzustand& z = a.sprache.sprachpruefung_zustand;
  if (std::holds_alternative<pruefzustand::Laeuft>(z)) return t("Prüfe …", f.warnung);
  if (const auto* g = std::get_if<pruefzustand::Geprueft>(&z))
    return g->befunde > 0 ? t(fmt::format("{} Hinweise", g->befunde), f.warnung) : t("Keine Hinweise", f.erfolg);
  if (const auto* e = std::get_if<pruefzustand::Fehler>(&z)) return t(e->text, f.gefahr);
  // Reached when the state is neither running, finished nor failed.
  return t("Noch nicht geprüft", f.text_leise);
}

// The lower part of the box, by state: a button for each rephrased variant, the error text, or for
// any other state the waiting line.
El ki_zustand(const KiBox& box) {
  const Designfarben& f = aktuelle_farben();
  if (const auto* v = std::get_if<ki_box::Varianten>(&box.zustand)) {
    std::vector<El> kinder;
    // Each button carries the variant's position in v->texte, not its text, so no variant may be
    // skipped or reordered here.
    for (std::size_t i = 0; i < v->texte.size(); ++i)
      kinder.push_back(knopf(text(v->texte[i]).groesse(12).breite(fuellen()))
                           .breite(fuellen())
                           .innenabstand({6, 8})
                           .optik(optik_knopf)
                           .bei_druck(n::KiVorschlagUebernehmen{i}));
    kinder.push_back(text("Ein Klick ersetzt den Satz im Text (Strg+Z macht es rückgängig).").groesse(10).farbe(f.text_leise));
    return spalte(std::move(kinder)).abstand(4);
  }
  if (const auto* e = std::get_if<ki_box::Fehler>(&box.zustand)) return text(e->text).groesse(11).farbe(f.gefahr);
  return text("Das Modell formuliert … (kann bei großen Modellen etwas dauern)").groesse(11).farbe(f.warnung);
}

El ki_kasten(const KiBox& box) {
  const Designfarben& f = aktuelle_farben();
  El schliessen =
      fokus_knopf(knopf(text("Schließen").groesse(10)).innenabstand({1, 5}).optik(optik_verweis).bei_druck(n::KiBoxSchliessen{}));
  El kopf = zeile({text("Umformulierung").groesse(12).farbe(f.text_leise), platz_fuellen(), std::move(schliessen)})
                .ausrichtung_y(Ausrichtung::Mitte);
  El inhalt = spalte(elemente(std::move(kopf), text(fmt::format("„{}“", box.anfrage.ausschnitt)).groesse(11).farbe(f.text_leise),
                              ki_zustand(box)))
                  .abstand(4);
  return behaelter(std::move(inhalt)).breite(fuellen()).innenabstand(8).optik(optik_karte);
}

// i is the finding's index in the state's list and goes into every message of the card. The card
// itself is a button that jumps to the finding; below it stand the suggestions and then the links.
// ki only decides whether the rephrasing link is added.
El befund_karte(const kern::Sprachhinweis& h, std::size_t i, bool ki) {
  const Designfarben& f = aktuelle_farben();
  El karte = knopf(spalte({text(fmt::format("„{}“", h.stelle)).groesse(12).farbe(f.warnung),
                           text(h.meldung).groesse(11).farbe(f.text)})
                       .abstand(2))
                 .breite(fuellen())
                 .innenabstand({6, 8})
                 .optik(optik_kasten)
                 .bei_druck(n::HinweisAnspringen{i});
  std::vector<El> vorschlaege;
  // With 5 suggestions the buttons get j = 0, 1 and 2; with none the loop does not run and the row
  // stays empty.
  for (std::size_t j = 0; j < std::min(h.vorschlaege.size(), gezeigte_vorschlaege); ++j)
    vorschlaege.push_back(knopf(text(h.vorschlaege[j]).groesse(11))
                              .innenabstand({2, 6})
                              .optik(optik_knopf)
                              .bei_druck(n::HinweisVorschlagUebernehmen{i, j}));
  std::vector<El> verweise;
  // Remembering a word is offered only for findings of this category; the comparison is exact,
  // including case.
  if (h.kategorie == "TYPOS") verweise.push_back(verweis_knopf("Wort merken", n::WortMerken{i}));
  if (ki) verweise.push_back(verweis_knopf("Umformulieren (KI)", n::KiUmformulieren{i}));
  verweise.push_back(verweis_knopf("Regel ausschalten", n::RegelAusschalten{i}));
  return behaelter(spalte(elemente(fokus_knopf(std::move(karte)), umbruchzeile(std::move(vorschlaege)).abstand(4),
                                   zeile(std::move(verweise)).abstand(4)))
                       .abstand(4))
      .breite(fuellen());
}

}  // namespace

El sprachblock(const Anwendung& a) {
  const bool ki = a.konfig.ki_aktiv;
  std::vector<El> kinder{kopfzeile(a.konfig.sprachpruefung), statustext(a)};
  if (ki) {
    kinder.push_back(knopf(text("Satz umformulieren (KI)").groesse(11))
                         .innenabstand({3, 8})
                         .optik(optik_knopf)
                         .bei_druck(n::KiSatzUmformulieren{}));
    // The box is drawn only while AI is on, even if the state still holds one.
    if (a.ki.ki_box) kinder.push_back(ki_kasten(*a.ki.ki_box));
  }
  const std::vector<kern::Sprachhinweis>& befunde = a.sprache.sprachbefunde;
  // Drawn from the front of the list, so the loop index is also the finding's index that the
  // card's messages need.
  for (std::size_t i = 0; i < std::min(befunde.size(), gezeigte_befunde); ++i)
    kinder.push_back(befund_karte(befunde[i], i, ki));
  // With 45 findings, 40 cards are drawn and this line reads "… und 5 weitere"; with exactly 40 it
  // is left out.
  if (befunde.size() > gezeigte_befunde)
    kinder.push_back(text(fmt::format("… und {} weitere", befunde.size() - gezeigte_befunde))
                         .groesse(11)
                         .farbe(aktuelle_farben().text_leise));
  return spalte(std::move(kinder)).abstand(4);
}

}  // namespace app
