#include "app/shell/korrektur_arme.hpp"

#include <fmt/format.h>

#include "app/languagetool/im_hintergrund.hpp"
#include "app/rechtschreibung/laden.hpp"

namespace app {

namespace n = nachrichten;

Aufgabe arm(Anwendung& a, n::RechtschreibungLaden) {
  if (!a.konfig.rechtschreibung) {
    a.rechtschreibpruefer.reset();
    a.woerterbuch_status = "Rechtschreibmarkierung ist ausgeschaltet.";
    return {};
  }
  // A dictionary already loaded stays in use until the new one arrives.
  a.woerterbuch_status = "Wörterbuch wird geladen …";
  return im_hintergrund<Nachricht>(
      [sprache = a.konfig.sprache, ordner = a.konfig.woerterbuch_ordner] { return woerterbuch_laden(sprache, ordner); },
      [](auto ergebnis) { return n::WoerterbuchGeladen{oder_abgebrochen(std::move(ergebnis))}; });
}

Aufgabe arm(Anwendung& a, n::WoerterbuchGeladen m) {
  if (!m.ergebnis) {
    a.rechtschreibpruefer.reset();
    a.woerterbuch_status = std::move(m.ergebnis.error());
    return {};
  }
  a.rechtschreibpruefer = std::move(*m.ergebnis);
  a.woerterbuch_status =
      fmt::format("Geladen: {} aus {}", a.rechtschreibpruefer->sprache, a.rechtschreibpruefer->ordner.string());
  return {};
}

}  // namespace app
