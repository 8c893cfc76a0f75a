#pragma once
// The chapter text the typeset preview reads: a single chapter does not know its place in the
// book, so the numbers go into its text first. Its chapter and part headings read as the book
// prints them (kopftext), and "@kap:id" and "@teil:id" outside fenced code become the number,
// the title of a target without one, "??" for an unknown id. Line endings come back as they were.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "satz/buchbau/md/nummern.hpp"

namespace satz {

// Never fails; Markdown and Typst chapters alike (`typst` says which: a title goes into Typst as a
// string literal). `nummer` is the number the chapter's heading
// prints (the book's numbering); without it a heading that declares an id takes the id's number.
std::string pandoc_markdown(std::string_view text, const Buchnummern& nummern,
                            std::optional<std::uint32_t> nummer = std::nullopt, bool typst = false);

}  // namespace satz
