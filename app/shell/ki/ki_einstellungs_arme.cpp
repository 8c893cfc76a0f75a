/*
 * Copies AI settings from messages into a.konfig and brings the numeric ones into range on the
 * way. Only switching the AI on starts further work, a probe of the server; the other arms return
 * an empty Aufgabe.
 */
#include <algorithm>

#include "app/ki/vorlagen.hpp"
#include "app/shell/ki/ki_arme.hpp"

// The update step writes the settings file whenever the stored settings changed.
namespace app {

namespace n = nachrichten;

Aufgabe arm(Anwendung& a, n::KiAktivSetzen m) {
  a.konfig.ki_aktiv = m.an;
  a.ki.ki_box.reset();
  if (m.an) return arm(a, n::KiServerPruefen{});
  return {};
}

Aufgabe arm(Anwendung& a, n::KiUrlSetzen m) {
  a.konfig.ki_url = std::move(m.url);
  return {};
}

Aufgabe arm(Anwendung& a, n::KiModellSetzen m) {
  a.konfig.ki_modell = std::move(m.modell);
  return {};
}

Aufgabe arm(Anwendung& a, n::KiModellWaehlen m) { return arm(a, n::KiModellSetzen{std::move(m.modell)}); }

// The lookup has to come before m.vorlage is moved away. An unknown name is still stored but
// leaves the variant count and temperature as they were.
Aufgabe arm(Anwendung& a, n::KiVorlageSetzen m) {
  if (const auto v = vorlage_finden(m.vorlage)) {
    a.konfig.ki_varianten = v->varianten;
    a.konfig.ki_temperatur = v->temperatur;
  }
  a.konfig.ki_vorlage = std::move(m.vorlage);
  return {};
}

Aufgabe arm(Anwendung& a, n::KiEigenerPromptSetzen m) {
  a.konfig.ki_eigener_prompt = std::move(m.text);
  return {};
}

Aufgabe arm(Anwendung& a, n::KiVariantenSetzen m) {
  // 0 becomes 1 and 9 becomes 5.
  a.konfig.ki_varianten = std::clamp<std::uint32_t>(m.anzahl, 1, 5);
  return {};
}

Aufgabe arm(Anwendung& a, n::KiTemperaturSetzen m) {
  // 7 gives 0.7; a value above 15, such as 40, gives 1.5.
  a.konfig.ki_temperatur = static_cast<float>(std::min<std::uint32_t>(m.zehntel, 15)) / 10.0f;
  return {};
}

Aufgabe arm(Anwendung& a, n::KiAutostartSetzen m) {
  a.konfig.ki_autostart = m.an;
  return {};
}

}  // namespace app
