#pragma once
// The two lists at the left of the writing page: the book's parts with the book's figures above
// them, and the chapters of the shown part with their state, goal and progress.
#include <map>
#include <string>
#include <string_view>

#include "app/design/design.hpp"
#include "app/main/kapitelansicht.hpp"
#include "app/shell/textzahlen.hpp"
#include "app/shell/nachricht.hpp"
#include "kern/lib/buch.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

// A "+" button with a hover hint.
oberflaeche::Element<Nachricht> plus_knopf(std::string hinweis, Nachricht nachricht);

oberflaeche::Element<Nachricht> teile_liste(const kern::Buch& buch, std::string_view aktueller_teil,
                                            Nachricht neuer_teil, const Textzahlen& zahlen);

// teil: the shown part, or none when the book has no parts. A chapter whose id has a colour in
// kapitel_farben is drawn with a stripe and a tint of that colour. gezeigt, when given, is the open
// chapter as the editor holds it, drawn in place of its copy in the part.
oberflaeche::Element<Nachricht> kapitel_liste(const kern::Teil* teil, std::string_view aktuelles_kapitel,
                                              Nachricht neues_kapitel,
                                              const std::map<std::string, Farbe>& kapitel_farben,
                                              const Textzahlen& zahlen, const kern::Kapitel* gezeigt = nullptr,
                                              const Kapitelansichten& ansichten = Kapitelansichten());

}  // namespace app
