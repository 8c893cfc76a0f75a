#include "app/shell/aktualisieren.hpp"

#include <utility>

#include "app/shell/arme.hpp"
#include "app/shell/einstellungen_sichern.hpp"

namespace app {

namespace {

template <class M>
concept hat_arm = requires(Anwendung& a, M m) { arm(a, std::move(m)); };

template <class M>
  requires hat_arm<M>
Aufgabe weitergeben(Anwendung& a, M m) {
  return arm(a, std::move(m));
}

// A message whose topic has no arm yet changes nothing.
template <class M>
  requires(!hat_arm<M>)
Aufgabe weitergeben(Anwendung&, M) {
  return {};
}

template <class M>
Aufgabe auspacken(Anwendung& a, Nachricht& n) {
  return weitergeben(a, std::move(*n.als<M>()));
}

template <class... Ms>
Aufgabe verteilen(Anwendung& a, Nachricht& n, Typliste<Ms...>) {
  using Arm = Aufgabe (*)(Anwendung&, Nachricht&);
  static constexpr Arm arme[] = {&auspacken<Ms>...};
  return arme[n.stelle()](a, n);
}

}  // namespace

Aufgabe aktualisieren(Anwendung& a, Nachricht nachricht) {
  const Einstellungsstand vorher = einstellungsstand(a);
  Aufgabe aufgabe = verteilen(a, nachricht, Nachrichtenarten{});
  einstellungen_sichern(a, vorher);
  return aufgabe;
}

}  // namespace app
