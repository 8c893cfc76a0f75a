#pragma once
// What the main view prepares for the writing page from the state: the marking settings of the
// chapter editor, and the colours of the chapters by how the active style helpers rate them. The
// settings stay the same objects while their inputs stay the same, so that the editor keeps the
// marks it made across rebuilds of the view; a chapter is analysed again only when its text
// changed.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/markierung/markierer.hpp"
#include "app/shell/anwendung.hpp"
#include "kern/stil/analyse.hpp"

namespace app {

MarkiererEinstellungen markierer_einstellungen(const Anwendung& a);

// From red (a helper rates the chapter badly) over yellow to green (every active helper rates it
// well); none for too little text or when no helper gives a rating. `helfer` are the indexes of
// the active style helpers.
std::optional<oberflaeche::Farbe> stilfarbe(const kern::StilAnalyse& analyse, const std::vector<std::uint8_t>& helfer);

// The chapters of the shown part (or the first part) that get a colour; empty while no style
// helper is on.
std::map<std::string, oberflaeche::Farbe> kapitel_farben(const Anwendung& a);

}  // namespace app
