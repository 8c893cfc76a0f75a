#pragma once
// Chapters deleted since a version of their part was stored: found in that version and put
// back into the part as chapters, with the heading and the text the version kept.
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kern/lib/buch.hpp"

namespace kern {

// The chapters of the stored version of the part that the book no longer has, in the version's
// order, read as the loader reads the part. A chapter whose heading declares its id is still
// there when a chapter of the book has that id; one without (its id comes from its place) when
// a chapter of the book has its title. Nothing when the version cannot be read.
std::vector<Kapitel> geloeschte_kapitel(const Buch& buch, const Teil& teil, const std::filesystem::path& stand);

// Puts the chapter with the id, as geloeschte_kapitel gives it, back into the part: behind the
// nearest chapter before it in the version that the part still holds, else first. Its id stays
// unless a chapter of the book has it; then the first free one of id-2, id-3, … is taken. It
// stays a chapter of its own through save and load: a code fence, equation or raw block left open
// where the version ended is closed, a chapter without a heading (the version was a whole file)
// gets one as a new chapter would, and one that would still run into a neighbour is refused. The
// chapter's id in the book, or an error text.
std::expected<std::string, std::string> geloeschtes_kapitel_zurueckholen(Buch& buch, std::string_view teil_id,
                                                                         const std::filesystem::path& stand,
                                                                         std::string_view kapitel_id);

}  // namespace kern
