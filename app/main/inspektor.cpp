/*
 * Draws the side panel for one chapter: a strip of four tabs and below it either the details,
 * built here, or content the caller has already built for the other tabs. The details join word
 * goal, status, text counts and cross-references. Counts come from the store the caller passes, or
 * are taken afresh without one. Presses and slider moves leave as messages; the chapter itself is
 * only read.
 */
#include "app/main/inspektor.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "app/ui/zusatz/bausteine.hpp"
#include "app/main/kapitelstatus.hpp"
#include "app/design/optik.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
#include "app/ui/zusatz/fokus.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/text/unicode.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
using oberflaeche::Ausrichtung;

// The position is the tab number that the buttons send and the state holds. Index 0 has to stay
// the details, because details_ansicht tests for it. A fifth name would also need a fifth strip in
// reiterleiste and a higher limit in details_ansicht.
constexpr std::array<std::string_view, 4> reiter_namen{"Details", "Tempo", "Stil", "Text"};

// Returns a pointer into `teile`, valid only while the parts and their chapter lists stay as they
// are, or null if no chapter has the id. With duplicate ids the first in book order wins.
const kern::Kapitel* kapitel_suchen(const std::vector<kern::Teil>& teile, std::string_view id) {
  for (const kern::Teil& t : teile)
    for (const kern::Kapitel& k : t.kapitel)
      if (k.id == id) return &k;
  return nullptr;
}

El reiterleiste_bauen(std::uint8_t reiter) {
  std::vector<El> knoepfe;
  for (std::uint8_t i = 0; i < reiter_namen.size(); ++i)
    knoepfe.push_back(knopf(text(std::string(reiter_namen[i])).groesse(12))
                          .breite(fuellen())
                          .innenabstand({4, 6})
                          .zentriert()
                          .optik(optik_reiter(i == reiter))
                          .bei_druck(n::DetailsReiterWaehlen{i}));
  return behaelter(zeile(std::move(knoepfe)).abstand(2)).breite(fuellen()).innenabstand(2).optik(optik_gruppe);
}

// The strip depends on the chosen tab alone (its looks read the colours when drawn), so the four
// strips are built once and handed out as copies that share their buttons.
El reiterleiste(std::uint8_t reiter) {
  static const std::array<El, reiter_namen.size()> leisten{reiterleiste_bauen(0), reiterleiste_bauen(1),
                                                           reiterleiste_bauen(2), reiterleiste_bauen(3)};
  // `at` throws for a number above 3, so details_ansicht limits the tab before it calls this.
  return leisten.at(reiter);
}

// Clamping comes before the cast, so a huge goal lands on the upper end instead of losing its high
// bits: 4294967297 cut to 32 bits would be 1.
std::uint32_t im_reglerbereich(std::uint64_t wert) {
  return static_cast<std::uint32_t>(std::clamp<std::uint64_t>(wert, wortziel_kleinstes, wortziel_groesstes));
}

// The arrow keys step the slider by its own step, within its range.
El wortziel_regler(std::uint64_t wortziel) {
  // Slider and arrow keys both start from the clamped value. For a goal outside the range the
  // handle rests at the nearer end, while the caption above still shows the real goal; drawing the
  // slider does not change the chapter.
  const std::uint32_t wert = im_reglerbereich(wortziel);
  El r = regler(static_cast<double>(wortziel_kleinstes), static_cast<double>(wortziel_groesstes),
                static_cast<double>(wert), wortziel_nachricht)
             .schritt(static_cast<double>(wortziel_schritt))
             .hoehe(fest(16))
             .optik(optik_regler);
  return fokus_regler(std::move(r), wert, wortziel_schritt, wortziel_kleinstes, wortziel_groesstes);
}

El wortziel_abschnitt(const kern::Kapitel& k, std::size_t woerter) {
  const Designfarben& f = aktuelle_farben();
  const float prozent = kern::kapitel_fortschritt(k, woerter);
  El kopf = zeile({text(zahl_gruppiert(woerter)).groesse(24).sans().halbfett().farbe(f.text),
                   text(fmt::format("/ {} Wörter", zahl_gruppiert(k.wortziel))).groesse(12).farbe(f.text_leise),
                   platz_fuellen(), text(fmt::format("{:.0f} %", prozent)).groesse(12).farbe(f.akzent)})
                .abstand(6)
                .ausrichtung_y(Ausrichtung::Ende);
  // Only the bar is limited to 0 to 100. The caption prints the percentage as it comes, rounded to
  // whole numbers, so 130 would read "130 %" over a full bar.
  El balken = fortschritt(0, 100, std::clamp(prozent, 0.0f, 100.0f)).hoehe(fest(5)).optik(optik_fortschritt);
  return spalte({abschnitt_titel("Wortziel"), std::move(kopf), std::move(balken), wortziel_regler(k.wortziel)})
      .abstand(8);
}

// `status` is what a press sets and what colours the dot; `aktuell` is what the chapter has now,
// and the button is marked when the two are equal.
El status_knopf(kern::KapitelStatus status, kern::KapitelStatus aktuell) {
  El inhalt = zeile({text("●").groesse(9).farbe(status_farbe(status)),
                     text(std::string(status_beschriftung(status))).groesse(12)})
                  .abstand(6)
                  .ausrichtung_y(Ausrichtung::Mitte);
  return knopf(std::move(inhalt))
      .breite(fuellen())
      .innenabstand({5, 8})
      .zentriert()
      .optik(optik_reiter(status == aktuell))
      .bei_druck(status_nachricht(status));
}

El status_abschnitt(const kern::Kapitel& k) {
  using S = kern::KapitelStatus;
  // Only these four states can be chosen here, so a further KapitelStatus would need its own
  // button.
  El raster = spalte({zeile({status_knopf(S::Entwurf, k.status), status_knopf(S::InArbeit, k.status)}).abstand(2),
                      zeile({status_knopf(S::Ueberarbeitet, k.status), status_knopf(S::Fertig, k.status)}).abstand(2)})
                  .abstand(2);
  return spalte({abschnitt_titel("Bearbeitungsstand"),
                 behaelter(std::move(raster)).breite(fuellen()).innenabstand(2).optik(optik_gruppe)})
      .abstand(8);
}

// Names just the language that occurs. With 0 and 0 the first test wins and the row reads
// "Rust-Codeblöcke" 0; with 2 and 3 it reads "2 / 3".
El codebloecke_zeile(std::size_t rust, std::size_t dart) {
  if (dart == 0) return kennzahl_zeile("Rust-Codeblöcke", fmt::format("{}", rust));
  if (rust == 0) return kennzahl_zeile("Dart-Codeblöcke", fmt::format("{}", dart));
  return kennzahl_zeile("Codeblöcke Rust / Dart", fmt::format("{} / {}", rust, dart));
}

// These counts are printed without digit groups, unlike the word count in the goal section, though
// both word counts come from the same Zaehlstand.
El text_abschnitt(const Zaehlstand& z, const Kapiteldetails& d) {
  return spalte({abschnitt_titel("Text"), kennzahl_zeile("Wörter", fmt::format("{}", z.woerter)),
                 kennzahl_zeile("Zeichen gesamt", fmt::format("{}", z.zeichen)),
                 kennzahl_zeile("Ohne Leerzeichen", fmt::format("{}", z.zeichen_ohne_leerraum)),
                 kennzahl_zeile("Absätze", fmt::format("{}", d.absaetze)), codebloecke_zeile(d.rust, d.dart)})
      .abstand(5);
}

// A reference whose target is missing stays pressable and sends the same message, so whoever
// handles VerweisFolgen has to cope with an unknown id.
El verweis_knopf(const std::string& ziel, bool vorhanden) {
  El beschriftung = vorhanden ? text(fmt::format("→ @kap:{}", ziel)).groesse(11)
                              : text(fmt::format("✗ @kap:{} (Ziel fehlt)", ziel)).groesse(11).farbe(aktuelle_farben().gefahr);
  return knopf(std::move(beschriftung)).innenabstand({2, 6}).optik(optik_verweis).bei_druck(n::VerweisFolgen{ziel});
}

El verweis_abschnitt(const std::vector<kern::Teil>& teile, const std::vector<std::string>& ziele) {
  if (ziele.empty())
    return spalte({abschnitt_titel("Querverweise (@kap:)"),
                   text("Keine Querverweise im Text").groesse(11).farbe(aktuelle_farben().text_leise)})
        .abstand(4);
  std::vector<El> knoepfe;
  // Each target is searched for through the whole book, so the work grows with targets times
  // chapters at each build of the view. The buttons keep the order of `ziele`, and a target listed
  // twice gets two.
  for (const std::string& ziel : ziele) knoepfe.push_back(verweis_knopf(ziel, kapitel_suchen(teile, ziel) != nullptr));
  return spalte({abschnitt_titel("Querverweise (@kap:)"), spalte(std::move(knoepfe))}).abstand(4);
}

El details_inhalt(const std::vector<kern::Teil>& teile, const kern::Kapitel& k, const Textzahlen* zahlen,
                   const Kapitelansichten& ansichten) {
  // `zahlen` may be null; the chapter's text is then counted at this call.
  const Zaehlstand z = zahlen ? zahlen->zahlen(k) : kapitel_zaehlen(k);
  const Kapiteldetails d = ansichten.details(k);
  return spalte({wortziel_abschnitt(k, z.woerter), status_abschnitt(k), text_abschnitt(z, d),
                 verweis_abschnitt(teile, d.verweise)})
      .abstand(18);
}

}  // namespace

Nachricht wortziel_nachricht(double wert) {
  // Negative values are raised to 0 first, because converting one to std::size_t would wrap to a
  // huge goal. Halves round up here: 1500.5 gives 1501.
  return n::WortzielSetzen{static_cast<std::size_t>(std::llround(std::max(wert, 0.0)))};
}

Nachricht status_nachricht(kern::KapitelStatus status) { return n::KapitelStatusSetzen{status}; }

El details_ansicht(const std::vector<kern::Teil>& teile, std::string_view kapitel_id, El reiter_inhalt,
                   std::uint8_t reiter, const Textzahlen* zahlen, const kern::Kapitel* gezeigt,
                   const Kapitelansichten& ansichten, std::optional<float> breite) {
  // A number beyond the last tab falls back to it, so 7 shows as 3, "Text".
  const std::uint8_t gewaehlt = std::min<std::uint8_t>(reiter, 3);
  // A chapter handed in directly wins over the id, which is searched for only when `gezeigt` is
  // null.
  const kern::Kapitel* k = gezeigt ? gezeigt : kapitel_suchen(teile, kapitel_id);
  // Without a chapter the notice takes the place of the content on each tab, even if the caller
  // passed a `reiter_inhalt`; the tab strip stays.
  El inhalt = !k              ? text("Kein Kapitel gewählt").groesse(12).farbe(aktuelle_farben().text_leise)
              : gewaehlt == 0 ? details_inhalt(teile, *k, zahlen, ansichten)
                              : std::move(reiter_inhalt);
  El spalte_el = spalte(elemente(reiterleiste(gewaehlt), platz_hoehe(fest(4)), std::move(inhalt))).abstand(18);
  // The tab strip lies inside the scroll area and so scrolls along with the content. Without a
  // given width the panel takes the one from the display settings.
  return behaelter(rollbereich(behaelter(std::move(spalte_el)).breite(fuellen()).innenabstand({0, 10, 0, 0})))
      .breite(fest(breite.value_or(darstellung().inspektor_breite)))
      .hoehe(fuellen())
      .innenabstand({14, 4, 14, 14})
      .optik(optik_flaeche);
}

}  // namespace app
