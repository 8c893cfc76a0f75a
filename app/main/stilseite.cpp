/*
 * Builds the Stil page in two stacked parts: a switch row for each helper, then the analysis, or a
 * short notice when s.note is 0. Nothing is stored here: a call reads the settings and the
 * analysis and returns new elements, and clicks leave as messages. The helper index i ties the
 * first part together, as it selects the name, the settings key, the marker colour and the rating,
 * so those tables must keep the same order.
 */
#include "app/main/stilseite.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "app/design/optik.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/main/seitenleiste.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
#include "app/ui/zusatz/fokus.hpp"
#include "kern/stil/note.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
using oberflaeche::Ausrichtung;

struct Helfer {
  std::string_view name;
  std::string_view beschreibung;
};

// In the order of STILHELFER_SCHLUESSEL and the marker colours; the name is also the name of
// the helper's category in the analysis.
constexpr std::array<Helfer, 5> helfer{{
    {"Gedankenstriche", "— und – mit Leerzeichen"},
    {"Füllformeln", "typische Phrasen wie „spielt eine wichtige Rolle“"},
    {"Verbindungswörter", "außerdem, zudem, somit, dabei …"},
    {"Lange Sätze", "Sätze mit 25 Wörtern und mehr"},
    {"Dreierreihen", "Aufzählungen nach dem Muster „A, B und C“"},
}};

// Index of „Lange Sätze“ in helfer. bewertung handles this entry apart from the others, so the
// number must follow when the table is reordered.
constexpr std::size_t lange_saetze = 3;
constexpr std::size_t gezeigte_floskeln = 10;
constexpr std::size_t gezeigte_anfaenge = 4;

El leise(std::string t, float groesse) { return text(std::move(t)).groesse(groesse).farbe(aktuelle_farben().text_leise); }

// Takes the standard progress look and replaces only its bar colour. wahl runs when the look is
// asked for with a theme, so the colour comes from the palette of that theme and not from the one
// current while building.
template <class Wahl>
oberflaeche::FortschrittOptikFn balken_optik(Wahl wahl) {
  return [=](const oberflaeche::Thema& t) {
    FortschrittOptik o = optik_fortschritt(t);
    o.balken = wahl(t.palette);
    return o;
  };
}

// Rating of helper i from 0 (poor) to 1 (good). Categories are matched by exact name, so a name in
// helfer that differs from the analysis by one letter gives nullopt, and the row then shows no
// rating.
std::optional<float> bewertung(std::size_t i, const kern::StilAnalyse& s) {
  // Full rating up to a share of 10 %, none from 30 % on. A share of 0.25 gives (0.25 - 0.1) / 0.2
  // = 0.75 and so a rating of 0.25.
  if (i == lange_saetze) return 1.0f - std::clamp((s.anteil_lange_saetze - 0.1f) / 0.2f, 0.0f, 1.0f);
  for (const kern::StilKategorie& k : s.kategorien)
    if (k.name == helfer[i].name) return std::clamp(k.bewertung, 0.0f, 1.0f);
  return std::nullopt;
}

El helfer_zeile(std::size_t i, bool an, const kern::StilAnalyse& s) {
  const Designfarben& f = aktuelle_farben();
  // The new state of the box is dropped: the message carries the index alone.
  El kasten = kontrollkasten(std::nullopt, an).kastengroesse(16).bei_umschalten(
      [i](bool) { return n::StilhelferUmschalten{static_cast<std::uint8_t>(i)}; });
  const float deckung = darstellung().hell ? 0.55f : 0.40f;
  std::vector<El> kinder{
      fokus_schalter(std::move(kasten)),
      behaelter(platz()).breite(fest(14)).hoehe(fest(14)).optik(optik_farbflaeche(textmarker_farben[i], deckung, 3)),
      spalte({text(std::string(helfer[i].name)).groesse(12).farbe(f.text), leise(std::string(helfer[i].beschreibung), 10)})
          .abstand(1)
          .breite(fuellen())};
  // A rating needs a helper that is switched on and a text long enough for a mark; with note 0 the
  // shares and categories aren't shown as if they meant something.
  const std::optional<float> r = an && s.note != 0 ? bewertung(i, s) : std::nullopt;
  if (r)
    kinder.push_back(spalte({behaelter(platz()).breite(fest(44)).hoehe(fest(6)).optik(optik_farbflaeche(bewertungsfarbe(*r), 1.0f, 3)),
                             leise(kern::stilhelfer_wert(i, s).value_or(""), 9)})
                         .abstand(2)
                         .ausrichtung_x(Ausrichtung::Ende));
  return zeile(std::move(kinder)).abstand(8).ausrichtung_y(Ausrichtung::Mitte);
}

El helfer_abschnitt(const Anwendung& a, const kern::StilAnalyse& s) {
  std::vector<El> zeilen;
  for (std::size_t i = 0; i < helfer.size(); ++i) {
    // A helper is on when its key stands in the settings' list; a missing key means off.
    const bool an = std::ranges::find(a.konfig.stilhelfer, STILHELFER_SCHLUESSEL[i]) != a.konfig.stilhelfer.end();
    zeilen.push_back(helfer_zeile(i, an, s));
  }
  El alle_aus = fokus_knopf(knopf(text("Alle ausschalten (zum Schreiben)").groesse(11))
                                .innenabstand({3, 8})
                                .optik(optik_kleiner_knopf(false))
                                .bei_druck(n::StilhelferAlleAus{}));
  return beschriftete_zeile(
      "Stilhelfer (zum Korrigieren)",
      spalte(elemente(leise("Markiert im Text, was die Kennzahl beeinflusst, und färbt die Kapitel in der Blattliste: rot viel zu "
                    "viel, gelb halb, grün unauffällig. Beim Schreiben ausschalten.",
                    10),
                      spalte(std::move(zeilen)).abstand(7), std::move(alle_aus)))
          .abstand(8));
}

// Marks 1 to 3 have a colour of their own and any other value gets the danger colour. Note 0 would
// too, but analyse returns before it could get here.
Farbe urteilsfarbe(std::uint8_t note) {
  const Designfarben& f = aktuelle_farben();
  switch (note) {
    case 1: return f.erfolg;
    case 2: return f.akzent;
    case 3: return f.warnung;
    default: return f.gefahr;
  }
}

El natuerlichkeit(const kern::StilAnalyse& s) {
  const Farbe c = urteilsfarbe(s.note);
  // Capped because the bar's range ends at 100; the figure above it prints gesamtwert as it is.
  const std::uint8_t wert = std::min<std::uint8_t>(s.gesamtwert, 100);
  El kopf = zeile({text(fmt::format("{}", s.gesamtwert)).groesse(34).farbe(c),
                   spalte({text(std::string(kern::note_name(s.note))).groesse(13).farbe(c), leise("Natürlichkeit von 100", 10)})
                       .abstand(1)})
                .abstand(10)
                .ausrichtung_y(Ausrichtung::Mitte);
  El balken = fortschritt(0, 100, wert).hoehe(fest(6)).optik(balken_optik([wert](const oberflaeche::Palette& p) {
    // The bounds belong to the upper band: 70 is erfolg, 69 primaer, 51 warnung and 35 gefahr. The
    // figure above takes its colour from s.note, so changing these bounds recolours the bar alone.
    return wert >= 70 ? p.erfolg : wert >= 52 ? p.primaer : wert >= 36 ? p.warnung : p.gefahr;
  }));
  return spalte(elemente(std::move(kopf), std::move(balken),
                 leise("Misst, wie abwechslungsreich und persönlich der Text geschrieben ist. Das ist kein KI-Detektor "
                       "und kein Urteil über den Inhalt; Fachtexte erreichen bei „Stimme“ naturgemäß weniger.",
                       10)))
      .abstand(6);
}

El merkmal(const kern::StilKategorie& k) {
  // The clamp keeps the bar and its colour within 0 to 1, while the percentage is printed from the
  // unclamped rating.
  const float w = std::clamp(k.bewertung, 0.0f, 1.0f);
  std::vector<El> kinder{
      zeile({text(k.name).groesse(11).farbe(aktuelle_farben().text), platz_fuellen(),
             leise(fmt::format("{:.0f} %", k.bewertung * 100), 10)}),
      fortschritt(0, 1, w).hoehe(fest(3)).optik(balken_optik([w](const oberflaeche::Palette& p) {
        return w >= 0.66f ? p.erfolg : w >= 0.33f ? p.warnung : p.gefahr;
      })),
      leise(k.wert, 10)};
  if (k.hinweis) kinder.push_back(text(*k.hinweis).groesse(10).farbe(aktuelle_farben().warnung));
  return spalte(std::move(kinder)).abstand(2);
}

El merkmale(const kern::StilAnalyse& s) {
  std::vector<El> bloecke;
  for (const kern::StilKategorie& k : s.kategorien) bloecke.push_back(merkmal(k));
  return beschriftete_zeile("Merkmale", spalte(std::move(bloecke)).abstand(8));
}

// Shows the first ten phrases in the order of the analysis, without sorting. The label has the
// whole phrase, but the click searches for suchbegriff of it, because a phrase with an ellipsis
// stands for words that are apart in the text.
El floskeln(const kern::StilAnalyse& s) {
  std::vector<El> knoepfe;
  for (std::size_t i = 0; i < std::min(s.floskeln.size(), gezeigte_floskeln); ++i) {
    const kern::Phrasenzahl& p = s.floskeln[i];
    El inhalt = zeile({text(fmt::format("„{}“", p.phrase)).groesse(11), platz_fuellen(), leise(fmt::format("{}×", p.anzahl), 11)})
                    .ausrichtung_y(Ausrichtung::Mitte);
    knoepfe.push_back(knopf(std::move(inhalt))
                          .breite(fuellen())
                          .innenabstand({2, 6})
                          .optik(optik_kleiner_knopf(false))
                          .bei_druck(n::SucheMitText{suchbegriff(p.phrase)}));
  }
  return beschriftete_zeile("Füllformeln im Text (Klick sucht sie)", spalte(std::move(knoepfe)).abstand(2));
}

// Joins up to four openings into one line, such as „Der“ 6× · „Die“ 4×. The separator goes before
// each entry but the first, so none is left over at the end.
El satzanfaenge(const kern::StilAnalyse& s) {
  std::string zeile_text;
  for (std::size_t i = 0; i < std::min(s.satzanfaenge.size(), gezeigte_anfaenge); ++i) {
    if (i > 0) zeile_text += " · ";
    zeile_text += fmt::format("„{}“ {}×", s.satzanfaenge[i].first, s.satzanfaenge[i].second);
  }
  return spalte({abschnitt_titel("Häufigste Satzanfänge"), leise(std::move(zeile_text), 11)}).abstand(8);
}

// Note 0 marks a text too short to judge and ends the page with a hint. Otherwise the score and
// the features are shown, and the two lists follow only when they have something to say.
El analyse(const kern::StilAnalyse& s) {
  if (s.note == 0)
    return spalte({text("Zu wenig Text").groesse(14).farbe(aktuelle_farben().text), leise(kern::zu_wenig_text_hinweis(s), 11)})
        .abstand(6);
  std::vector<El> kinder = elemente(natuerlichkeit(s), merkmale(s));
  if (!s.floskeln.empty()) kinder.push_back(floskeln(s));
  // front() must not be called on an empty list, so the emptiness test stays first. A leading
  // count of 3 leaves the section out, 4 shows it.
  if (!s.satzanfaenge.empty() && s.satzanfaenge.front().second >= 4) kinder.push_back(satzanfaenge(s));
  return spalte(std::move(kinder)).abstand(16);
}

}  // namespace

// Expects r within 0 to 1 and doesn't clamp it; bewertung has already done so for the helper rows.
Farbe bewertungsfarbe(float r) {
  const auto rgb = [](float rot, float gruen, float blau) { return Farbe{rot / 255.0f, gruen / 255.0f, blau / 255.0f, 1.0f}; };
  // Two straight blends that meet at 0.5. r = 0.25 gives t = 0.5 and the colour (231, 133, 60); r
  // = 0.5 takes the second blend with t = 0 and gives (240, 196, 50), which is also where the
  // first one ends.
  if (r < 0.5f) {
    const float t = 2 * r;
    return rgb(222 + 18 * t, 70 + 126 * t, 70 - 20 * t);
  }
  const float t = 2 * (r - 0.5f);
  return rgb(240 - 168 * t, 196 - 18 * t, 50 + 46 * t);
}

std::string suchbegriff(std::string_view phrase) {
  constexpr std::string_view schluss = " … sondern auch";
  // Works on a copy, so the phrase shown on the button stays whole. The loop takes the ending off
  // as often as it recurs; sizes count bytes, so the multi-byte ellipsis goes with it completely.
  std::string begriff(phrase);
  while (begriff.ends_with(schluss)) begriff.resize(begriff.size() - schluss.size());
  constexpr std::string_view mitte = "nicht nur … ";
  for (std::size_t pos = begriff.find(mitte); pos != std::string::npos; pos = begriff.find(mitte, pos + 9))
    begriff.replace(pos, mitte.size(), "nicht nur");
  return begriff;
}

El stil_seite(const Anwendung& a, const kern::StilAnalyse& s) {
  return spalte(elemente(helfer_abschnitt(a, s), analyse(s))).abstand(16);
}

}  // namespace app
