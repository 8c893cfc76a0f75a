#pragma once
// Writing the book data into an existing data file in place: the author's comments, keys the
// workbench does not know and their order stay as they were.
#include <string>
#include <string_view>

#include "kern/lib/buch.hpp"

namespace kern {

// The old file's text with the entries of the six keys whose values changed rewritten where
// they stand, and keys it lacked added at the end; every other line is kept byte for byte.
// A text that does not hold book data, or one whose layout would not read back as the new data,
// gives the plain file of the six keys.
std::string metadaten_einfuegen(std::string_view alt, const BandMetadaten& neu);

}  // namespace kern
