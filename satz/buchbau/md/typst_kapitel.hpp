#pragma once
// A Typst chapter in the same block list as a Markdown one: its headings and raw blocks become
// Markdown, every other stretch of source is carried through unchanged as a Typst block.
#include <span>
#include <string_view>

#include "satz/buchbau/md/satzblock.hpp"
#include "satz/buchbau/profil.hpp"

namespace satz {

// The arguments and result of md_bloecke; `aus_typst` is set.
BlockErgebnis kapitel_bloecke(std::string_view text, std::string_view praefix, std::span<const Rubrik> rubriken);

}  // namespace satz
