#pragma once
// The chapter reader: the line-based Markdown dialect of the chapters turned into blocks.
#include <span>
#include <string_view>

#include "satz/buchbau/md/satzblock.hpp"
#include "satz/buchbau/profil.hpp"

namespace satz {

// Never fails: unbalanced constructs are resolved (an unterminated fence runs to the end, open
// boxes are closed at the end and before a heading of level 1 or 2, boxes nest at most 16 deep).
// Every heading id begins with `praefix`; ids are unique within one call.
BlockErgebnis md_bloecke(std::string_view text, std::string_view praefix, std::span<const Rubrik> rubriken);

}  // namespace satz
