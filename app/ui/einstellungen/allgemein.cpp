// The cards "Schreiben" and "Darstellung".
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/design/optik.hpp"
#include "app/fokus_hilfe.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/ui/einstellungen/karten.hpp"
#include "kern/text/dezimal.hpp"

namespace app::einstellungsseite {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;

// stil_gewaehlt picks these labels by position, so inserting or reordering an entry here has to be
// matched there, or the selector shows the wrong style as chosen.
const std::vector<std::string> STILE = {"Automatisch (wie der Desktop)", "Zandorel", "Breeze (KDE Plasma)",
                                        "Fluent (Windows 11)"};
const std::vector<std::string> SCHRIFTEN = {"Serif (Libertinus, wie im Buchsatz)", "Sans (System)", "Monospace"};

// Turns the stored key into the label the selector marks as chosen. A key it doesn't know, an
// empty one included, ends at the first entry, so the selector has a valid choice whatever the
// settings hold.
std::string stil_gewaehlt(const std::string& stil) {
  if (stil == "zandorel") return STILE[1];
  if (stil == "breeze") return STILE[2];
  if (stil == "fluent") return STILE[3];
  return STILE[0];
}

// Same fallback as stil_gewaehlt: "mono" gives the third label, while an unknown key gives the
// serif entry.
std::string schrift_gewaehlt(const std::string& schrift) {
  if (schrift == "sans") return SCHRIFTEN[1];
  if (schrift == "mono") return SCHRIFTEN[2];
  return SCHRIFTEN[0];
}

// Halves away from zero; below zero counts as 0.
std::uint32_t gerundet(float wert, std::uint32_t von, std::uint32_t bis) {
  // Rounding comes before the bounds, so 15.6 becomes 16 and not the 15 a plain cast would give.
  const float r = std::round(wert);
  // Converting a float beyond the range of uint32 is undefined, hence the cap at 1e9 before the
  // cast. NaN fails r > 0 and becomes 0, which the clamp then lifts to von.
  const std::uint32_t ganz = r > 0 ? static_cast<std::uint32_t>(std::min(r, 1e9f)) : 0;
  return std::clamp(ganz, von, bis);
}

// A slider from von to bis with its value text beside it, spacing 10.
template <class F>
El regler_zeile(std::string beschriftung, std::uint32_t position, std::uint32_t von, std::uint32_t bis,
                std::uint32_t schritt, std::string wert, F setzen) {
  // The slider and its focus wrapper get the same position, step and bounds; change them together,
  // or the two disagree about where the slider stands. wert is only display text and may differ
  // from position when the stored value lies outside the bounds.
  El r = regler(von, bis, position, std::move(setzen)).schritt(schritt).optik(optik_regler);
  El zeile_el = zeile(elemente(fokus_regler(std::move(r), position, schritt, von, bis).breite(fuellen()),
                               text(std::move(wert)).groesse(12).zeilenhoehe(1.3f).farbe(aktuelle_farben().text)))
                    .abstand(10)
                    .ausrichtung_y(oberflaeche::Ausrichtung::Mitte);
  return zeile_mit_beschriftung(std::move(beschriftung), std::move(zeile_el));
}

}  // namespace

El schreiben_karte(const Einstellungen& e) {
  // The clamp runs on 64 bits before the narrowing, so a huge stored value lands on 5000 instead
  // of wrapping to a small one. The text beside the slider shows the stored number: 8000 gives a
  // slider at 5000 labelled "8000 Wörter".
  const auto pensum = static_cast<std::uint32_t>(std::clamp<std::uint64_t>(e.tagespensum, 250, 5000));
  return spalte(elemente(abschnitt_titel("Schreiben"),
                         schalter("Automatisch speichern (nach 8 Sekunden Pause, mit Snapshots)", e.autospeichern,
                                  [](bool b) { return n::AutospeichernSetzen{b}; }),
                         regler_zeile("Tagespensum", pensum, 250, 5000, 250, fmt::format("{} Wörter", e.tagespensum),
                                      [](double w) { return n::TagespensumSetzen{static_cast<std::uint64_t>(w)}; })))
      .abstand(8);
}

// Sliders work in whole numbers, so the line spacing travels in tenths: a stored 1.5 becomes
// position 15 of 12 to 20, and the message divides by 10 to get 1.5 back. Both factors must change
// together. Font size and column width go through unscaled. Positions are clamped for display
// only; the settings are const here and change through the messages the controls send.
El darstellung_karte(const Einstellungen& e) {
  return spalte(
             elemente(
                 abschnitt_titel("Darstellung"),
                 fokus_auswahl_zeile<Nachricht>("Stil der Oberfläche", STILE, stil_gewaehlt(e.stil), design_nachricht),
                 schalter("Helles Erscheinungsbild (sonst dunkel)", e.hell, [](bool b) { return n::HellSetzen{b}; }),
                 schalter("Schreibmaschinen-Modus (Cursorzeile bleibt in der Mitte)", e.schreibmaschine,
                          [](bool b) { return n::SchreibmaschineSetzen{b}; }),
                 fokus_auswahl_zeile<Nachricht>("Schriftart im Editor", SCHRIFTEN, schrift_gewaehlt(e.schriftart),
                                                schriftart_nachricht),
                 regler_zeile("Zeilenabstand", gerundet(e.zeilenabstand * 10.0f, 12, 20), 12, 20, 1,
                              fmt::format("{} ×", kern::dezimal(e.zeilenabstand, 1)),
                              [](double w) { return n::ZeilenabstandSetzen{static_cast<float>(w) / 10.0f}; }),
                 regler_zeile("Schriftgröße im Editor", gerundet(e.schriftgroesse, 12, 26), 12, 26, 1,
                              fmt::format("{} pt", kern::dezimal_kurz(e.schriftgroesse)),
                              [](double w) { return n::SchriftgroesseSetzen{static_cast<float>(w)}; }),
                 regler_zeile("Breite der Textspalte", gerundet(e.spaltenbreite, 560, 1400), 560, 1400, 20,
                              fmt::format("{} px", e.spaltenbreite),
                              [](double w) { return n::SpaltenbreiteSetzen{static_cast<float>(w)}; })))
      .abstand(8);
}

}  // namespace app::einstellungsseite
