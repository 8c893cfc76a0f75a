#include "app/shell/fenster_arme.hpp"

#include <algorithm>

#include "app/design/design.hpp"

namespace app {

namespace n = nachrichten;

Aufgabe arm(Anwendung& a, n::FensterGeaendert m) {
  a.fenstergroesse = {m.breite, m.hoehe};
  return {};
}

Aufgabe arm(Anwendung& a, n::InspektorZiehenEnde m) {
  a.inspektor_ziehen = m.beginnt;
  a.inspektor_zug.reset();
  return {};
}

Aufgabe arm(Anwendung& a, n::InspektorZiehen m) {
  if (a.inspektor_zug) {
    const float breite = std::clamp(a.konfig.inspektor_breite + (*a.inspektor_zug - m.x), 240.0f, 720.0f);
    a.konfig.inspektor_breite = breite;
    darstellung().inspektor_breite = breite;
  }
  a.inspektor_zug = m.x;
  return {};
}

}  // namespace app
