/*
 * Builds the card, the label rows and the progress block of the build page as element trees from
 * plain values. lauf_anzeige chooses the text line, turns the step record into per mille through
 * lauf_promille and hands that with the tick to balken, which draws the filled part and, in the
 * part still open, the marker. Nothing is kept between calls, so the marker moves only when the
 * caller passes a new tick.
 */
#include "app/ui/bauen/bausteine.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/design/optik.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

using oberflaeche::Ausrichtung;

El balkenteil(Farbe farbe, float radius) {
  return behaelter(platz().hoehe(fest(6))).breite(fuellen()).hoehe(fest(6)).optik(optik_farbflaeche(farbe, 1, radius));
}

// The marker steps one place per tick and starts again at the left after 40 steps.
El marke(std::uint32_t takt) {
  const int k = static_cast<int>(takt % 40);
  // The three shares add up to 98 for each k, so the marker keeps its width while it moves: k = 0
  // gives 1, 16 and 81, k = 39 gives 79, 16 and 3.
  El reihe = zeile({platz().breite(anteil(2 * k + 1)).hoehe(fest(6)),
                    balkenteil(aktuelle_farben().akzent, 3).breite(anteil(16)),
                    platz().breite(anteil(81 - 2 * k)).hoehe(fest(6))});
  return std::move(reihe).breite(fuellen()).hoehe(fest(6));
}

El balken(std::int32_t p, std::uint32_t takt) {
  const auto& f = aktuelle_farben();
  // Fill and rest are both held at a share of 1 or more, so p = 0 splits 1 to 1000 and p = 1000
  // splits 1000 to 1.
  El fuellung = balkenteil(f.primaer, 0).breite(anteil(std::max(p, 1)));
  El rest = behaelter(marke(takt)).breite(anteil(std::max(1000 - p, 1))).hoehe(fest(6));
  return behaelter(zeile({std::move(fuellung), std::move(rest)}).hoehe(fest(6)))
      .breite(fuellen())
      .hoehe(fest(6))
      .beschneiden()
      .optik(optik_farbflaeche(f.akzent_flaeche, 1, 3));
}

}  // namespace

El bau_karte(El inhalt) {
  return behaelter(std::move(inhalt)).breite(fuellen()).innenabstand(14).optik(optik_karte);
}

El info_zeile(std::string titel, std::string t) {
  const auto& f = aktuelle_farben();
  return zeile({text(std::move(titel)).groesse(12).zeilenhoehe(1.3f).sans().halbfett().farbe(f.text).breite(fest(118)),
                text(std::move(t)).groesse(12).zeilenhoehe(1.3f).farbe(f.text_leise)})
      .abstand(10);
}

El pruef_zeile(std::string name, bool ok, std::string detail) {
  const auto& f = aktuelle_farben();
  return zeile({text(ok ? "✓" : "!").groesse(13).zeilenhoehe(1.3f).farbe(ok ? f.erfolg : f.warnung),
                text(std::move(name)).groesse(12).zeilenhoehe(1.3f).farbe(f.text).breite(fest(220)),
                text(std::move(detail)).groesse(12).zeilenhoehe(1.3f).farbe(f.text_leise)})
      .abstand(8)
      .ausrichtung_y(Ausrichtung::Mitte);
}

std::int32_t lauf_promille(const Satzfortschritt& f) {
  if (f.gesamt == 0) return 0;
  // Step 0 counts as step 1, which also keeps the unsigned s − 1 from wrapping. The displayed step
  // is still running, so step 3 of 8 gives 250 and step 8 gives 875.
  const std::uint64_t s = std::max<std::uint64_t>(f.schritt, 1);
  const float p = std::round(static_cast<float>(s - 1) / static_cast<float>(f.gesamt) * 1000.0f);
  return static_cast<std::int32_t>(std::clamp(p, 0.0f, 1000.0f));
}

El lauf_anzeige(const std::optional<Satzfortschritt>& fortschritt, std::string_view bezeichnung,
                std::chrono::seconds vergangen, std::uint32_t takt) {
  const std::string zeit = dauer_text(vergangen);
  std::string zeile_text = fmt::format("{} …   {}", bezeichnung, zeit);
  std::int32_t p = 0;
  if (fortschritt && fortschritt->gesamt > 0) {
    const std::uint64_t s = std::max<std::uint64_t>(fortschritt->schritt, 1);
    zeile_text = fmt::format("Schritt {} von {}: {} …   {}", s, fortschritt->gesamt, fortschritt->text, zeit);
    p = lauf_promille(*fortschritt);
  }
  return spalte({text(std::move(zeile_text)).groesse(12).zeilenhoehe(1.3f).farbe(aktuelle_farben().text), balken(p, takt)})
      .abstand(6);
}

}  // namespace app
