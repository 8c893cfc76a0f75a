/*
 * Builds three blocks from different sources: writing pace from the editor's word count and the
 * recorded writing time, reading time from the analysis and the number of code lines, sentence
 * rhythm from the analysis alone. Durations are rounded to whole minutes and handed to dauer_text
 * in seconds. Where writing time or text is too short, a hint takes the place of the figures
 * concerned.
 */
#include "app/main/temposeite.hpp"

#include <fmt/format.h>

#include "kern/text/dezimal.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/design/optik.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/main/kapiteltext_holen.hpp"
#include "app/main/seitenleiste.hpp"
#include "kern/markdown/kapitel.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

using oberflaeche::Ausrichtung;

// Limit for the bars of the diagram; rhythmus averages neighbouring sentences to stay within it.
constexpr std::size_t hoechstens_balken = 72;
constexpr float balken_hoehe = 44;

// Halves away from zero, as the figures of the page are rounded.
std::uint64_t gerundet(float x) { return static_cast<std::uint64_t>(std::max(0.0f, std::round(x))); }

El leise(std::string t, float groesse) { return text(std::move(t)).groesse(groesse).farbe(aktuelle_farben().text_leise); }

El schreibtempo(const Anwendung& a, const kern::Kapitel& k) {
  // The open chapter's count is kept by the editor.
  const std::size_t woerter = a.navigation.kapitel_zaehlung.stand().woerter;
  // Only the bar is clamped to 0 to 100; the line below prints prozent as it was returned.
  const float prozent = kern::kapitel_fortschritt(k, woerter);
  // The subtraction is unsigned and would wrap past the goal: 1200 words for a goal of 1000 must
  // give 0.
  const std::uint64_t offen = woerter < k.wortziel ? k.wortziel - woerter : 0;
  std::vector<El> kinder{
      fortschritt(0, 100, std::clamp(prozent, 0.0f, 100.0f)).hoehe(fest(5)).optik(optik_fortschritt),
      kennzahl_zeile("Fortschritt", fmt::format("{} von {} Wörtern ({:.0f} %)", woerter, k.wortziel, prozent)),
      kennzahl_zeile("Noch offen", offen > 0 ? fmt::format("{} Wörter", offen) : "Ziel erreicht")};
  const auto& zeiten = a.navigation.schreibbuchfuehrung.statistik.kapitel;
  const auto zeit = zeiten.find(k.id);
  // Below one minute a pace would be meaningless. Returning here also keeps the division by
  // z.sekunden away from zero and the missing entry from being read.
  if (zeit == zeiten.end() || zeit->second.sekunden < 60) {
    kinder.push_back(leise("Die Schreibzeit dieses Kapitels wird gemessen, sobald du hier tippst (Pausen über fünf "
                           "Minuten zählen nicht).",
                           10));
    return spalte(std::move(kinder)).abstand(4);
  }
  const kern::KapitelZeit& z = zeit->second;
  // Guarded against wrapping as well: 300 words added and 500 removed give 0, not a negative pace.
  const std::uint64_t netto = z.hinzu > z.entfernt ? z.hinzu - z.entfernt : 0;
  // Words per hour: 900 net words in 5400 s are 900 / 1.5 = 600.
  const float tempo = static_cast<float>(netto) / (static_cast<float>(z.sekunden) / 3600.0f);
  kinder.push_back(kennzahl_zeile("Schreibzeit hier", dauer_text(60 * gerundet(static_cast<float>(z.sekunden) / 60.0f))));
  kinder.push_back(kennzahl_zeile("Tempo (netto)", fmt::format("{:.0f} Wörter / Std.", tempo)));
  // A pace near zero would give an endless estimate or divide by zero. With 500 words open at 600
  // an hour, the result is 50 minutes.
  if (offen > 0 && tempo > 1.0f)
    kinder.push_back(kennzahl_zeile(
        "Bis zum Ziel", fmt::format("≈ {}", dauer_text(60 * gerundet(static_cast<float>(offen) / tempo * 3600.0f / 60.0f)))));
  return spalte(std::move(kinder)).abstand(4);
}

El lesetempo(const Anwendung& a, const kern::Kapitel& k, const kern::StilAnalyse& s) {
  const std::size_t code = kapiteltext_holen(a, k).codezeilen;
  // 1000 words and 30 code lines give 300 + 240 = 540 s, shown as 9 minutes. s.woerter comes from
  // the analysis, not from the editor's count that schreibtempo uses.
  const float sekunden = static_cast<float>(s.woerter) / 200.0f * 60.0f + static_cast<float>(code) * 8.0f;
  return spalte({kennzahl_zeile("Lesedauer", fmt::format("≈ {}", dauer_text(60 * gerundet(sekunden / 60.0f)))),
                 leise(fmt::format("Fließtext {} Wörter bei 200 Wörtern/Min. plus {} Codezeilen à 8 s", s.woerter, code),
                       10)})
      .abstand(3);
}

El balken(float mittel) {
  const Designfarben& f = aktuelle_farben();
  const Farbe farbe = mittel >= 25 ? f.warnung : mittel <= 8 ? f.akzent : f.text_leise;
  // An average of 40 words or more fills the height, and 20 words give 22. The floor of 5 % keeps
  // very short sentences visible.
  const float h = std::min(std::max(mittel / 40.0f, 0.05f), 1.0f) * balken_hoehe;
  return behaelter(platz()).breite(fest(2)).hoehe(fest(h)).optik(optik_farbflaeche(farbe, 1.0f, 0));
}

El rhythmus(const std::vector<std::size_t>& laengen) {
  // Sentences per bar, rounded up: 72 lengths give 143 / 72 = 1, and 73 give 144 / 72 = 2 and so
  // 37 bars. Rounding down would exceed the limit.
  const std::size_t je = std::max<std::size_t>(1, (laengen.size() + hoechstens_balken - 1) / hoechstens_balken);
  std::vector<El> balken_liste;
  for (std::size_t von = 0; von < laengen.size(); von += je) {
    const std::size_t bis = std::min(laengen.size(), von + je);
    std::size_t summe = 0;
    for (std::size_t i = von; i < bis; ++i) summe += laengen[i];
    // The last group can be smaller, so the average divides by its real size; with 73 lengths it
    // holds a single sentence.
    balken_liste.push_back(balken(static_cast<float>(summe) / static_cast<float>(bis - von)));
  }
  // Bars stand on the bottom edge, and the row's 46 must not fall below balken_hoehe or the
  // tallest wouldn't fit.
  El diagramm = behaelter(zeile(std::move(balken_liste)).abstand(1).hoehe(fest(46)).ausrichtung_y(Ausrichtung::Ende))
                    .breite(fuellen())
                    .innenabstand(6)
                    .optik(optik_karte);
  return spalte(elemente(std::move(diagramm),
                         leise("Höhe = Satzlänge · blau kurz (≤ 8 Wörter), grau mittel, orange lang (≥ 25)", 10)))
      .abstand(3);
}

El satzrhythmus(const kern::StilAnalyse& s) {
  if (s.note == 0) return spalte({leise("Zu wenig Fließtext für den Satzrhythmus.", 11)}).abstand(6);
  return spalte(elemente(kennzahl_zeile("Ø Satzlänge", fmt::format("{} Wörter", kern::dezimal(s.mittlere_satzlaenge, 1))),
                         kennzahl_zeile("Kurze Sätze (≤ 8)", fmt::format("{:.0f} %", s.anteil_kurze_saetze * 100)),
                         kennzahl_zeile("Lange Sätze (≥ 25)", fmt::format("{:.0f} %", s.anteil_lange_saetze * 100)),
                         s.satzlaengen.empty() ? leise("Zu wenig Text", 11) : rhythmus(s.satzlaengen)))
      .abstand(6);
}

}  // namespace

El tempo_seite(const Anwendung& a, const kern::Kapitel& k, const kern::StilAnalyse& s) {
  return spalte(elemente(beschriftete_zeile("Schreibtempo", schreibtempo(a, k)),
                         beschriftete_zeile("Lesetempo", lesetempo(a, k, s)),
                         beschriftete_zeile("Satzrhythmus", satzrhythmus(s))))
      .abstand(16);
}

}  // namespace app
