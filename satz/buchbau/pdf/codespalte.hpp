#pragma once
// How many characters of a listing fit on one line of the book's code column. The book template
// draws a code block across the text width with the block's inset on both sides and, where line
// numbers are on, their column in front; every character takes the monospaced advance of the
// code block's size. The template takes its default size and inset from here; the numbers'
// column and the advance below are the ones its code-line function draws with.
#include <cstdint>

#include "satz/buchbau/mod/satzstil.hpp"
#include "satz/buchbau/profil.hpp"

namespace satz {

// The code block's size and inset (each side) in points when the style sets none.
inline constexpr float codeblock_groesse_vorgabe = 8.8f;
inline constexpr float codeblock_innen_vorgabe = 7.5f;

// The line numbers' column (1.8 em number, 0.8 em gap) and the monospaced advance, in em.
inline constexpr float zeilennummern_em = 2.6f;
inline constexpr float mono_vorschub_em = 0.602f;

// The characters of a code line that fit the column without wrapping, at least 1.
std::uint64_t code_zeichen(const Profil& profil, const Satzstil& stil);

}  // namespace satz
