#pragma once
// The language of a listing, read from the info string of its fence.
#include <string_view>

namespace satz {

// The trimmed info string up to the first comma or white space: "rust,compile_fail" and
// "rust ignore" are Rust listings. What follows belongs to the listing checks, which read the
// whole info string, and never reaches a label or the highlighter.
std::string_view listing_sprache(std::string_view info);

}  // namespace satz
