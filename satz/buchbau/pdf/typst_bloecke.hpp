#pragma once
// A chapter's blocks as Typst markup for the book template: every block is one call of a
// template function (or of Typst's own), so the look lives in the template, not here.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "satz/buchbau/md/satzblock.hpp"

namespace satz {

// Code blocks of at least `teilbar_ab` lines may break across pages (the callers pass 38).
std::string bloecke_typst(std::span<const Satzblock> bloecke, std::size_t teilbar_ab);

// The same, with the line of the result (from 0) on which each block's markup begins; a list
// item's is its list's.
std::string bloecke_typst(std::span<const Satzblock> bloecke, std::size_t teilbar_ab, std::vector<std::size_t>& anfaenge);

}  // namespace satz
