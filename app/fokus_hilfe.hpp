#pragma once
// Labelled form rows over the focus wrappers: a pick list or a slider under a small label, for
// the cover designer, the settings page and the dialogs.
#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/design/optik.hpp"
#include "app/shell/nachricht.hpp"
#include "app/ui/zusatz/fokus.hpp"

namespace app {

namespace detail {

template <class N>
oberflaeche::Element<N> zeilen_beschriftung(std::string text, Farbe farbe) {
  return oberflaeche::Bausteine<N>::text(std::move(text)).groesse(11).zeilenhoehe(1.3f).farbe(farbe);
}

}  // namespace detail

// The label over a pick list of option labels; bei_wahl makes the message of a chosen label.
template <class N, class F>
oberflaeche::Element<N> fokus_auswahl_zeile(std::string beschriftung, const std::vector<std::string>& optionen,
                                            const std::optional<std::string>& gewaehlt, F bei_wahl) {
  using B = oberflaeche::Bausteine<N>;
  auto liste = B::auswahl(optionen, gewaehlt, std::move(bei_wahl))
                   .textgroesse(12)
                   .innenabstand(oberflaeche::Innenabstand(5, 8))
                   .optik(optik_auswahl)
                   .listen_optik(optik_auswahl_liste);
  return B::spalte({detail::zeilen_beschriftung<N>(std::move(beschriftung), aktuelle_farben().text_leise),
                    fokus_auswahl(std::move(liste), optionen, gewaehlt)})
      .abstand(3);
}

// The label and the value with its unit over a slider from minimum to maximum in steps of 1.
// The slider shows the value kept inside its range; the text shows it as given.
template <class N, class F>
oberflaeche::Element<N> fokus_regler_zeile(std::string beschriftung, std::uint32_t wert, std::uint32_t minimum,
                                           std::uint32_t maximum, const std::string& einheit, F bei_aenderung) {
  using B = oberflaeche::Bausteine<N>;
  const auto& farben = aktuelle_farben();
  auto kopf = B::zeile({detail::zeilen_beschriftung<N>(std::move(beschriftung), farben.text_leise),
                        detail::zeilen_beschriftung<N>(fmt::format("{} {}", wert, einheit), farben.text)})
                  .abstand(8);
  const double gezeigt = std::clamp(wert, minimum, maximum);
  auto regler = B::regler(minimum, maximum, gezeigt, std::move(bei_aenderung))
                    .schritt(1)
                    .hoehe(oberflaeche::fest(16))
                    .optik(optik_regler);
  return B::spalte({std::move(kopf), fokus_regler(std::move(regler), wert, 1, minimum, maximum)}).abstand(3);
}

// The label over a text input for one field of the book data; typing sends the field's new text.
// Text inputs take the focus by themselves, so this one is not wrapped.
oberflaeche::Element<Nachricht> fokus_eingabe_zeile(std::string beschriftung, std::string platzhalter, std::string text,
                                                    std::uint8_t feld);

// What the settings store for a chosen option label of the settings page's pickers.
std::string ki_vorlage_schluessel(std::string_view beschriftung);
std::string design_schluessel(std::string_view beschriftung);
std::string schriftart_schluessel(std::string_view beschriftung);

// The cover designer's "Bildbereich" choice: "vorderseite" for the front only, else "umschlag".
std::string bildbereich_schluessel(std::string_view beschriftung);
// A format field picker of the template editor: the chosen label, or empty (the field unset)
// for "Standard".
std::string formatfeld_wert(std::string_view beschriftung);

// The paragraph formats of the template editor: the labels in the picker's order, and the
// element key of a label ("text" for any other).
const std::vector<std::string>& absatzformate();
std::string absatzformat_schluessel(std::string_view beschriftung);

// The messages of the pickers and togglers above, made from the chosen label.
Nachricht ki_vorlage_nachricht(const std::string& beschriftung);
Nachricht design_nachricht(const std::string& beschriftung);
Nachricht schriftart_nachricht(const std::string& beschriftung);
Nachricht sprache_nachricht(const std::string& beschriftung);
Nachricht voreinstellung_nachricht(const std::string& beschriftung);
Nachricht absatzformat_nachricht(const std::string& beschriftung);
Nachricht stilhelfer_nachricht(std::uint8_t helfer);

}  // namespace app
