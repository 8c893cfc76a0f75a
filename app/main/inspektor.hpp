#pragma once
// The details inspector at the right edge of the writing page: a strip of four tabs; the first
// shows the open chapter's word goal, state, text figures and cross references, the other three
// show the element handed in for them.
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/main/kapitelansicht.hpp"
#include "app/shell/nachricht.hpp"
#include "app/shell/textzahlen.hpp"
#include "kern/lib/buch.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

inline constexpr std::uint32_t wortziel_kleinstes = 250;
inline constexpr std::uint32_t wortziel_groesstes = 6000;
inline constexpr std::uint32_t wortziel_schritt = 250;

// The messages every goal slider and every state button sends.
Nachricht wortziel_nachricht(double wert);
Nachricht status_nachricht(kern::KapitelStatus status);

// reiter_inhalt is shown on tabs 1 to 3 while a chapter is open. zahlen, when given, holds the
// counts of the book the parts belong to, so that the chapter's text is not counted again;
// gezeigt, when given, is the chapter as the editor holds it, shown in place of its copy in teile.
oberflaeche::Element<Nachricht> details_ansicht(const std::vector<kern::Teil>& teile, std::string_view kapitel_id,
                                                oberflaeche::Element<Nachricht> reiter_inhalt, std::uint8_t reiter,
                                                const Textzahlen* zahlen = nullptr,
                                                const kern::Kapitel* gezeigt = nullptr,
                                                const Kapitelansichten& ansichten = Kapitelansichten());

}  // namespace app
