/*
 * Draws the dialog from a Suche alone: fields, switches and buttons show its state and answer
 * input with messages, so nothing is changed here. Hits come in two lists, treffer for the open
 * volume and weitere for other volumes, and one running index covers both, treffer first. While
 * z.bestaetigen is set, the button for replacing all gives way to a cancelling and a confirming
 * one, and a warning appears above the list.
 */
#include "app/main/suchen_dialog.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/design/design.hpp"
#include "app/design/optik.hpp"
#include "app/ui/zusatz/dialog.hpp"
#include "app/shell/korrektur/nachrichten.hpp"
#include "app/shell/suchen.hpp"
#include "app/ui/zusatz/fokus.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
using oberflaeche::Ausrichtung;
using oberflaeche::Innenabstand;

// Limit for the rows of both hit lists together. The counts in the status and the warning still
// cover all hits.
constexpr std::size_t zeilen_hoechstens = 150;

El klein(std::string t, float groesse = 12) { return text(std::move(t)).groesse(groesse).zeilenhoehe(1.3F); }

// The position in namen is the value of umfang, so the order is fixed: trefferliste reads 0 as the
// open chapter and warnung reads 2 as all volumes.
El umfang_leiste(std::uint8_t umfang) {
  constexpr std::array<const char*, 3> namen{"Kapitel", "Ganzer Band", "Alle Bände"};
  std::vector<El> knoepfe;
  for (std::uint8_t i = 0; i < namen.size(); ++i)
    knoepfe.push_back(fokus_knopf(knopf(klein(namen[i]))
                                      .innenabstand(Innenabstand(4, 10))
                                      .optik(optik_reiter(umfang == i))
                                      .bei_druck(n::SuchbereichSetzen{i})));
  return behaelter(zeile(std::move(knoepfe)).abstand(2)).innenabstand(2).optik(optik_gruppe);
}

El titelzeile(const Suche& z) {
  return zeile({klein("Suchen und Ersetzen", 18).sans().halbfett().farbe(aktuelle_farben().text), platz_fuellen(),
                umfang_leiste(z.umfang)})
      .ausrichtung_y(Ausrichtung::Mitte);
}

El suchfeld(const Suche& z) {
  // The message for the Enter key is made while drawing and names the hit that is current in this
  // z.
  return textfeld("Suchen …", z.suchtext)
                 .id("suchfeld")
                 .groesse(14)
                 .innenabstand(Innenabstand(7, 10))
                 .bei_eingabe([](std::string t) { return n::SuchtextSetzen{std::move(t)}; })
                 .bei_absenden(n::SuchtrefferWaehlen{z.aktueller});
}

El ersatzfeld(const Suche& z) {
  return textfeld("Ersetzen durch …  (bei regulären Ausdrücken: $1, $2 für Gruppen)", z.ersatz)
                  .groesse(14)
                  .innenabstand(Innenabstand(7, 10))
                  .bei_eingabe([](std::string t) { return n::ErsatztextSetzen{std::move(t)}; });
}

// M is the message type to send. It can't be deduced from the arguments, so callers name it, and
// it must be buildable from the new bool.
template <class M>
El option(std::string beschriftung, bool an) {
  return fokus_schalter(kontrollkasten(std::move(beschriftung), an)
                            .textgroesse(12)
                            .kastengroesse(15)
                            .abstand(8)
                            .bei_umschalten([](bool b) { return M{b}; }));
}

El optionen(const Suche& z) {
  return zeile({option<n::GrossKleinSetzen>("Groß-/Kleinschreibung", z.optionen.gross_klein),
                option<n::GanzeWoerterSetzen>("Ganzes Wort", z.optionen.ganze_woerter),
                option<n::RegexSetzen>("Regulärer Ausdruck", z.optionen.regex)})
      .abstand(18);
}

El statustext(const Suche& z) {
  const Designfarben& f = aktuelle_farben();
  // An error hides the counts, and statuszeile withholds its messages for starting a replacement
  // in the same case.
  if (z.fehler) return klein(*z.fehler, 11).farbe(f.gefahr);
  const std::size_t gesamt = treffer_gesamt(z);
  std::string t;
  if (z.suchtext.empty()) {
    t = "Suchbegriff eingeben";
  } else if (gesamt == 0) {
    t = "Keine Treffer";
  } else {
    const std::size_t kapitel = trefferkapitel_zaehlen(z);
    // The addition appears from 151 hits on, when trefferliste no longer has a row for each of
    // them.
    t = fmt::format("{} Treffer in {} {}{}", gesamt, kapitel, kapitel == 1 ? "Kapitel" : "Kapiteln",
                    gesamt > zeilen_hoechstens ? fmt::format(" (die ersten {} angezeigt)", zeilen_hoechstens) : "");
  }
  return klein(std::move(t), 11).farbe(f.text_leise);
}

// With nullopt the button stays in its place but has no message to send, so the row keeps its
// layout whether or not replacing is possible.
template <class O>
El statusknopf(std::string beschriftung, std::optional<Nachricht> nachricht, O optik) {
  return fokus_knopf(
      knopf(klein(std::move(beschriftung))).innenabstand(Innenabstand(5, 12)).optik(optik).bei_druck_vielleicht(std::move(nachricht)));
}

El statuszeile(const Suche& z) {
  const bool moeglich = !z.fehler && treffer_gesamt(z) > 0;
  std::vector<El> teile;
  teile.push_back(statustext(z));
  teile.push_back(platz_fuellen());
  std::optional<Nachricht> einzeln;
  // A single replacement is offered only for a hit of the open volume. With 5 entries in treffer,
  // an aktueller of 5 or more points into weitere and the button gets no message.
  if (moeglich && z.aktueller < z.treffer.size()) einzeln = n::ErsetzenEinzeln{};
  teile.push_back(statusknopf("Ersetzen", std::move(einzeln), optik_knopf));
  // The first button and the confirming one send the same AlleErsetzen, so the message alone
  // doesn't tell which of them was pressed; z.bestaetigen does.
  if (z.bestaetigen) {
    teile.push_back(zeile({statusknopf("Abbrechen", n::AlleErsetzenAbbrechen{}, optik_knopf),
                           statusknopf(fmt::format("{} {} jetzt ausführen", treffer_gesamt(z),
                                                   treffer_gesamt(z) == 1 ? "Ersetzung" : "Ersetzungen"),
                                       n::AlleErsetzen{}, optik_knopf_primaer)})
                        .abstand(8));
  } else {
    std::optional<Nachricht> alle;
    if (moeglich) alle = n::AlleErsetzen{};
    teile.push_back(statusknopf("Alle ersetzen …", std::move(alle), optik_knopf_primaer));
  }
  return zeile(std::move(teile)).abstand(8).ausrichtung_y(Ausrichtung::Mitte);
}

El warnung(const Suche& z) {
  if (!z.bestaetigen) return platz();
  // The scope alone doesn't decide the wording: with scope 2 but nothing in weitere, no other
  // volume would be written, so the text for the open volume applies.
  const char* wo = z.umfang == 2 && !z.weitere.empty()
                       ? "in allen Bänden. Die anderen Bände werden sofort gespeichert, der geöffnete Band mit "
                         "„Speichern“ oder beim automatischen Sichern."
                       : "im geöffneten Band. Gespeichert wird mit „Speichern“ oder beim automatischen Sichern.";
  const std::size_t treffer = treffer_gesamt(z), kapitel = trefferkapitel_zaehlen(z);
  return klein(fmt::format("{} Treffer in {} {} {} ersetzt, {} Die alte Fassung bleibt als nummerierte Sicherung erhalten.",
                           treffer, kapitel, kapitel == 1 ? "Kapitel" : "Kapiteln", treffer == 1 ? "wird" : "werden", wo),
               11)
      .farbe(aktuelle_farben().warnung);
}

El trefferliste(const Suche& z) {
  // In a plain search an empty replacement shows no preview, or typing a search word would at once
  // list each line with that word cut out. With a regular expression the preview is on even then.
  const bool vorschau = !z.ersatz.empty() || z.optionen.regex;
  std::vector<El> zeilen;
  // The limit looks at the rows built so far and holds across both loops: 140 hits here leave room
  // for 10 from weitere.
  for (std::size_t i = 0; i < z.treffer.size() && zeilen.size() < zeilen_hoechstens; ++i) {
    const kern::suche::Treffer& t = z.treffer[i];
    // t.zeile counts from 0 and is shown from 1. In scope 0 the hits share one chapter, so its
    // title and file are left out.
    std::string ort = z.umfang == 0 ? fmt::format("Zeile {}", t.zeile + 1)
                                    : fmt::format("{} · {} · Zeile {}", t.kapitel_titel, t.datei, t.zeile + 1);
    zeilen.push_back(suchtreffer_zeile(i, z.aktueller, std::move(ort), t, vorschau));
  }
  for (std::size_t j = 0; j < z.weitere.size() && zeilen.size() < zeilen_hoechstens; ++j) {
    const kern::suche::BandTreffer& w = z.weitere[j];
    std::string ort =
        fmt::format("{} · {} · {} · Zeile {}", w.band, w.treffer.kapitel_titel, w.treffer.datei, w.treffer.zeile + 1);
    // The index runs on behind treffer: with 5 hits there, weitere[2] has index 7. z.aktueller
    // uses the same numbering, so leaving out the offset would highlight and select the wrong hit.
    zeilen.push_back(suchtreffer_zeile(z.treffer.size() + j, z.aktueller, std::move(ort), w.treffer, vorschau));
  }
  return rollbereich(spalte(std::move(zeilen)).abstand(2)).balken(10, 0, 10).hoehe(oberflaeche::fest(300));
}

}  // namespace

El suchtreffer_zeile(std::size_t index, std::size_t aktueller, std::string ort, const kern::suche::Treffer& t,
                     bool vorschau) {
  const Designfarben& f = aktuelle_farben();
  std::vector<El> zeilen;
  zeilen.push_back(klein(std::move(ort), 10).farbe(f.text_leise));
  zeilen.push_back(klein(t.zeile_vorher));
  // A line that replacing leaves unchanged gets no second row, even with previews on.
  if (vorschau && t.zeile_nachher != t.zeile_vorher) zeilen.push_back(klein("→ " + t.zeile_nachher).farbe(f.akzent));
  return fokus_knopf(knopf(spalte(std::move(zeilen)).abstand(1))
                         .breite(fuellen())
                         .innenabstand(Innenabstand(4, 8))
                         .optik(optik_kartenzeile(index == aktueller))
                         .bei_druck(n::SuchtrefferWaehlen{index}));
}

std::size_t trefferkapitel_zaehlen(const Suche& z) {
  // The key is the pair of volume and chapter id, with an empty volume for the open one. Hits in
  // k1, k1 and k2 of the open volume and in k1 of another give 3, not 2.
  std::vector<std::pair<std::string, std::string>> schluessel;
  for (const kern::suche::Treffer& t : z.treffer) schluessel.emplace_back(std::string(), t.kapitel_id);
  for (const kern::suche::BandTreffer& w : z.weitere) schluessel.emplace_back(w.band, w.treffer.kapitel_id);
  // std::unique joins only neighbours, so equal keys must be sorted next to each other first. The
  // distance to its returned end is the count; the vector itself isn't shortened.
  std::ranges::sort(schluessel);
  return static_cast<std::size_t>(std::unique(schluessel.begin(), schluessel.end()) - schluessel.begin());
}

El suchen_dialog(const Suche& z) {
  El inhalt = spalte({titelzeile(z), suchfeld(z), ersatzfeld(z), optionen(z), statuszeile(z), warnung(z), trefferliste(z),
                      klein("Eingabetaste springt zum Treffer · F3 weiter · Umschalt+F3 zurück · Esc schließt", 10)
                          .farbe(aktuelle_farben().text_leise)})
                  .abstand(8);
  return dialog_karte(std::move(inhalt), 720, 50);
}

}  // namespace app
