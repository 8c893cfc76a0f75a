/*
 * Loads the spelling dictionary in the background and installs it, or drops it, when the result
 * comes back as WoerterbuchGeladen. Both arms keep woerterbuch_status in step with what is loaded.
 */
#include "app/shell/korrektur_arme.hpp"

#include <fmt/format.h>

#include "app/languagetool/im_hintergrund.hpp"
#include "app/rechtschreibung/laden.hpp"

namespace app {

namespace n = nachrichten;

Aufgabe arm(Anwendung& a, n::RechtschreibungLaden) {
  if (!a.konfig.rechtschreibung) {
    a.korrektur.rechtschreibpruefer.reset();
    a.korrektur.woerterbuch_status = "Rechtschreibmarkierung ist ausgeschaltet.";
    return {};
  }
  // A dictionary already loaded stays in use until the new one arrives.
  a.korrektur.woerterbuch_status = "Wörterbuch wird geladen …";
  // Language and folder are copied into the closure, so the job does not read the settings while
  // they may change.
  return im_hintergrund<Nachricht>(
      [sprache = a.konfig.sprache, ordner = a.konfig.woerterbuch_ordner] { return woerterbuch_laden(sprache, ordner); },
      [](auto ergebnis) { return n::WoerterbuchGeladen{oder_abgebrochen(std::move(ergebnis))}; });
}

Aufgabe arm(Anwendung& a, n::WoerterbuchGeladen m) {
  if (!m.ergebnis) {
    // A failed load also drops the dictionary used so far, so none for an earlier language or
    // folder stays in use.
    a.korrektur.rechtschreibpruefer.reset();
    a.korrektur.woerterbuch_status = std::move(m.ergebnis.error());
    return {};
  }
  a.korrektur.rechtschreibpruefer = std::move(*m.ergebnis);
  // Read from its new place, because the message's result has been moved from.
  const Rechtschreibpruefer& pruefer = *a.korrektur.rechtschreibpruefer;
  a.korrektur.woerterbuch_status = fmt::format("Geladen: {} aus {}", pruefer.sprache, pruefer.ordner.string());
  return {};
}

}  // namespace app
