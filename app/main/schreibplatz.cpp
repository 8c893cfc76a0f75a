#include "app/main/schreibplatz.hpp"

#include "app/design/design.hpp"

namespace app {

namespace {

// The widths the lists and the inspector are built with, each with its border.
constexpr float TEILE = 250 + 1;
constexpr float KAPITEL = 300 + 1;
constexpr float GRIFF = 5;

float noetig(const Schreibplatz& p) {
  const float editor = lesbare_breite() * (p.vorschau ? 2 : 1) + (p.vorschau ? 1 : 0);
  return editor + (p.teile ? TEILE : 0) + (p.kapitel ? KAPITEL : 0) +
         (p.inspektor ? darstellung().inspektor_breite + GRIFF : 0);
}

}  // namespace

// About 45 characters of the editor's text with the editor's margins.
float lesbare_breite() { return 24 * darstellung().schriftgroesse; }

Schreibplatz schreibplatz(Schreibplatz p, float fensterbreite) {
  if (fensterbreite <= 0) return p;
  for (bool Schreibplatz::*weicht : {&Schreibplatz::inspektor, &Schreibplatz::vorschau, &Schreibplatz::teile,
                                     &Schreibplatz::kapitel}) {
    if (noetig(p) <= fensterbreite) break;
    p.*weicht = false;
  }
  return p;
}

}  // namespace app
