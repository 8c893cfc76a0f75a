#pragma once
// A chapter without a declared id is known by its running number in the book, which every chapter
// added, removed or moved before it changes. These keep the open book's ids what its next load
// gives, and tell which chapter of one book is which of another by its place in its part file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kern/lib/buch.hpp"

namespace kern {

// One chapter's id before and after; both the same when it did not change.
struct Kennungswechsel {
  std::string alt;
  std::string neu;
};

// Gives every chapter the id the next load gives it: the parts joined as the save writes them and
// read as the loader reads them, in book order. A part whose chapters that reading cuts otherwise
// (a heading line typed or removed in the editor) keeps its ids; the numbers after it still follow
// the reading. Every chapter in book order, with its id before and after.
std::vector<Kennungswechsel> kennungen_erneuern(Buch& buch);

// Every chapter of `vorher` that `nachher` holds at the same place (the part of the same file, the
// same position in it), with its id in `vorher` and in `nachher`, in the book order of `vorher`.
std::vector<Kennungswechsel> kennungen_nach_ort(const Buch& vorher, const Buch& nachher);

// The id the chapter known as `alt` has after the change; none when the change does not hold it.
std::optional<std::string> kennung_nach(const std::vector<Kennungswechsel>& wechsel, std::string_view alt);

}  // namespace kern
