#pragma once
// Writing the book data into an existing data file in place: the author's comments, keys the
// workbench does not know and their order stay as they were.
#include <expected>
#include <string>
#include <string_view>

#include "kern/lib/buch.hpp"

namespace kern {

// The old file's text with the entries of the six keys whose values changed rewritten where
// they stand (a comment at the end of such a line stays) and a print ISBN it lacked added below
// its last entry; every other line is kept byte for byte, and a save that changes no value
// gives the old text. Where the file's layout does not allow that (a flow mapping, an anchor an
// alias still points to), a German message naming the keys; the file is then not to be
// written. A text that does not hold book data gives the plain file of the six keys.
std::expected<std::string, std::string> metadaten_einfuegen(std::string_view alt, const BandMetadaten& neu);

}  // namespace kern
