#pragma once
// The building blocks every small dialog of the window shares: the two dialog buttons, the
// button row of a confirmation, the card over the darkened window and the frame with title,
// explaining line, body and footer.
#include <optional>
#include <string>
#include <vector>

#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

// The main choice of a dialog, and every other choice; both take the keyboard focus.
oberflaeche::Element<Nachricht> knopf_primaer(std::string beschriftung, Nachricht n);
oberflaeche::Element<Nachricht> knopf_neutral(std::string beschriftung, Nachricht n);

// One button per answer; button i sends RueckfrageKnopfGedrueckt with erster + i. Answers that
// throw work away or delete something look dangerous, whatever their emphasis.
std::vector<oberflaeche::Element<Nachricht>> dialog_knoepfe(const std::vector<RueckfrageKnopf>& knoepfe,
                                                            std::size_t erster);

// The element over the darkened window, top_abstand below its top. A press on the darkened
// area closes every dialog; presses on the element never reach what lies behind it.
oberflaeche::Element<Nachricht> modal_huelle(oberflaeche::Element<Nachricht> inhalt, float top_abstand);
// The same over a backdrop whose press sends bei_hintergrund (the palette closes only itself).
oberflaeche::Element<Nachricht> modal_huelle(oberflaeche::Element<Nachricht> inhalt, float top_abstand,
                                             Nachricht bei_hintergrund);

// The whole dialog: a card of at most breite, top_abstand below the window's top.
oberflaeche::Element<Nachricht> dialog_rahmen(std::string titel, std::optional<std::string> erklaerung,
                                              std::optional<oberflaeche::Element<Nachricht>> inhalt,
                                              std::string hinweis, float breite, float top_abstand,
                                              std::vector<oberflaeche::Element<Nachricht>> knoepfe);

// A bare card padded 22 around the column, of at most breite, over the darkened window.
oberflaeche::Element<Nachricht> dialog_karte(oberflaeche::Element<Nachricht> spalte, float breite,
                                             float top_abstand);

}  // namespace app
