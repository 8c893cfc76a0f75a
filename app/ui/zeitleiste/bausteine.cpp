/*
 * Shared builders for the timeline: they turn a count or a text into a styled element or a string
 * and keep no state. The word-change badge takes its bar width from a separate function, which
 * holds the arithmetic apart from the drawing.
 */
#include "app/ui/zeitleiste/bausteine.hpp"

#include <fmt/format.h>

#include <cmath>

#include "app/design/optik.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

using oberflaeche::Ausrichtung;

}  // namespace

El leiser_text(std::string t, float groesse) {
  return text(std::move(t)).groesse(groesse).zeilenhoehe(1.3F).farbe(aktuelle_farben().text_leise);
}

// The root keeps small changes visible beside large ones: at a scale of 400, a change of 100 gives
// √0.25 · 34 = 17, and a change of 1 gives 1.7, raised to 3. A change above the scale exceeds 34,
// as nothing caps it.
float balkenbreite(std::int64_t differenz, std::uint64_t skala) {
  if (skala == 0 || differenz == 0) return 0;
  const float anteil = static_cast<float>(std::llabs(differenz)) / static_cast<float>(skala);
  return std::max(std::sqrt(anteil) * 34.0F, 3.0F);
}

El wortdifferenz_anzeige(bool bekannt, std::int64_t differenz, std::uint64_t skala) {
  // Unknown differs from unchanged, which shows "±0".
  if (!bekannt) return platz();
  const Designfarben& f = aktuelle_farben();
  // The sign is dropped here and put in front of the grouped digits below.
  const std::uint64_t betrag = static_cast<std::uint64_t>(std::llabs(differenz));
  const Farbe farbe = differenz > 0 ? f.erfolg : differenz < 0 ? f.gefahr : f.text_leise;
  const std::string beschriftung = differenz > 0   ? "+" + zahl_gruppiert(betrag)
                                   : differenz < 0 ? "\u2212" + zahl_gruppiert(betrag)
                                                   : std::string("±0");
  El balken = behaelter(platz())
                  .breite(fest(balkenbreite(differenz, skala)))
                  .hoehe(fest(3))
                  .optik(optik_farbflaeche(farbe, 1.0F, 0));
  return spalte({text(beschriftung).groesse(12).zeilenhoehe(1.3F).farbe(farbe), std::move(balken)})
      .abstand(3)
      .ausrichtung_x(Ausrichtung::Ende);
}

// The flag affects only the look; the current tab still sends its message when pressed.
El reiter_knopf(bool aktuell, std::string beschriftung, Nachricht n) {
  return knopf(text(std::move(beschriftung)).groesse(13).zeilenhoehe(1.3F))
      .innenabstand({5, 14})
      .optik(optik_reiter(aktuell))
      .bei_druck(std::move(n));
}

std::string woerter_text(std::uint64_t woerter) {
  return fmt::format("{} {}", zahl_gruppiert(woerter), woerter == 1 ? "Wort" : "Wörter");
}

}  // namespace app
