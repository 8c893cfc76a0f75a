#include "app/ui/zusatz/bausteine.hpp"

#include <fmt/format.h>

#include "app/design/optik.hpp"
#include "kern/text/unicode.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

constexpr std::string_view schmales_leerzeichen = "\u202F";

}  // namespace

El mit_hinweis(El knopf, std::string hinweis) {
  El tipp = behaelter(text(std::move(hinweis)).groesse(11)).innenabstand({4, 8}).optik(optik_hinweis);
  return tooltip(std::move(knopf), std::move(tipp)).luecke(4).tipp_innenabstand(5);
}

std::string dauer_text(std::uint64_t sekunden) {
  if (sekunden < 3600) return fmt::format("{} min", sekunden / 60);
  return fmt::format("{} h {:02} min", sekunden / 3600, sekunden % 3600 / 60);
}

std::string seiten_text(std::uint64_t anzahl) { return fmt::format("{} {}", anzahl, anzahl == 1 ? "Seite" : "Seiten"); }

std::string zahl_gruppiert(std::uint64_t n) {
  const std::string ziffern = std::to_string(n);
  std::string ergebnis;
  for (std::size_t i = 0; i < ziffern.size(); ++i) {
    if (i > 0 && (ziffern.size() - i) % 3 == 0) ergebnis += schmales_leerzeichen;
    ergebnis += ziffern[i];
  }
  return ergebnis;
}

El trennlinie() { return behaelter(platz()).breite(fuellen()).hoehe(fest(1)).optik(optik_trennlinie); }

El trennlinie_senkrecht() {
  return behaelter(platz().breite(fest(1)).hoehe(fuellen())).optik(optik_trennlinie);
}

El abschnitt_titel(std::string_view titel) {
  return text(kern::gross(titel)).groesse(10).zeilenhoehe(1.3f).farbe(aktuelle_farben().text_leise);
}

El kennzahl_zeile(std::string bezeichnung, std::string wert) {
  const auto& f = aktuelle_farben();
  return zeile({text(std::move(bezeichnung)).groesse(11).farbe(f.text_leise), platz_fuellen(),
                text(std::move(wert)).groesse(11).farbe(f.text)})
      .breite(fuellen())
      .ausrichtung_y(oberflaeche::Ausrichtung::Mitte);
}

}  // namespace app
