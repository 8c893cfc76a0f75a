#include "app/main/schreibplatz.hpp"

#include <algorithm>

#include "app/design/design.hpp"

namespace app {

namespace {

// The room the page needs beside the inspector.
float ohne_inspektor(const Schreibplatz& p) {
  const float editor = p.vorschau ? 2 * lesbare_breite() + 1 : lesbare_breite();
  return editor + (p.teile ? TEILLISTE_BREITE + LISTENRAND : 0) + (p.kapitel ? KAPITELLISTE_BREITE + LISTENRAND : 0);
}

}  // namespace

// About 45 characters of the editor's text with the editor's margins.
float lesbare_breite() { return 20 * darstellung().schriftgroesse; }

Schreibplatz schreibplatz(Schreibplatz p, float fensterbreite) {
  p.inspektor_breite = darstellung().inspektor_breite;
  if (fensterbreite <= 0) return p;
  if (p.inspektor) {
    const float frei = fensterbreite - ohne_inspektor(p) - INSPEKTOR_GRIFF;
    p.inspektor_breite = std::min(p.inspektor_breite, frei);
    p.inspektor = p.inspektor_breite >= INSPEKTOR_MINDESTENS;
  }
  for (bool Schreibplatz::*weicht : {&Schreibplatz::vorschau, &Schreibplatz::teile, &Schreibplatz::kapitel})
    if (!p.inspektor && ohne_inspektor(p) > fensterbreite) p.*weicht = false;
  return p;
}

}  // namespace app
