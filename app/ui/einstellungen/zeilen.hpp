#pragma once
// The rows and controls that every card of the settings page is made of: a label over a control,
// the card, a toggle, a text input, a small button and the command box with its copy button.
#include <string>
#include <utility>
#include <vector>

#include "app/shell/nachricht.hpp"
#include "app/einstellungen/seite.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app::einstellungsseite {

using El = oberflaeche::Element<Nachricht>;

// The label (11, quiet) over the element; the four names say what stands under it.
El mit_beschriftung(std::string beschriftung, El element);
inline El feld_mit_beschriftung(std::string b, El eingabe) { return mit_beschriftung(std::move(b), std::move(eingabe)); }
inline El zeile_mit_beschriftung(std::string b, El zeile) { return mit_beschriftung(std::move(b), std::move(zeile)); }
// The children flow onto further lines where the card is too narrow.
El umbruch_mit_beschriftung(std::string beschriftung, std::vector<El> kinder);

// The column, padded 16, in the card look.
El einstellungen_karte(El spalte);

// A toggle with its label; flipping it sends setzen(new value).
template <class F>
El schalter(std::string beschriftung, bool an, F setzen) {
  return oberflaeche::Bausteine<Nachricht>::umschalter(std::move(beschriftung), an)
      .textgroesse(12)
      .bei_umschalten([setzen = std::move(setzen)](bool b) -> Nachricht { return setzen(b); });
}

// A text input (12, padding 6); every change sends setzen(whole text).
template <class F>
El eingabe(std::string platzhalter, std::string wert, F setzen) {
  return oberflaeche::Bausteine<Nachricht>::textfeld(std::move(platzhalter), std::move(wert))
      .groesse(12)
      .innenabstand(oberflaeche::Innenabstand(6))
      .bei_eingabe([setzen = std::move(setzen)](std::string t) -> Nachricht { return setzen(std::move(t)); });
}

// A button in the neutral look with its text size and padding; without a message it is disabled.
El knopf_klein(std::string beschriftung, float groesse, oberflaeche::Innenabstand abstand,
               std::optional<Nachricht> nachricht);
El knopf_haupt(std::string beschriftung, float groesse, oberflaeche::Innenabstand abstand,
               std::optional<Nachricht> nachricht);

// A note line (11) in the colour given.
El notiz(std::string text, oberflaeche::Farbe farbe);

// The command in monospace with "Kopieren" beside it, in the inset look.
El befehlskasten(const std::string& befehl);

// "Linux", "Windows", "macOS" with the chosen one marked.
El systemwahl(Betriebssystem gewaehlt);
std::string system_name(Betriebssystem s);

// The small "ⓘ" button with its hover hint.
El info_knopf(bool markiert, Nachricht nachricht, std::string hinweis);

}  // namespace app::einstellungsseite
