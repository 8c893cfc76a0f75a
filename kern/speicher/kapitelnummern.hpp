#pragma once
// The open book's chapters are the chapters its next load reads: each part's text, joined as the
// save writes it, is cut again by the loader's own reading, and everything kept per chapter
// follows its chapter into the new cut. Also: which chapter of one book is which of another by
// its place in its part file.
#include <optional>
#include <set>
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

struct Neuschnitt {
  // Every chapter from before that the new cut still holds, with its id before and after, in the
  // book order of before. A chapter the cut no longer holds is not named.
  std::vector<Kennungswechsel> wechsel;
  // The parts whose chapters the cut gave other texts (a heading typed or removed, a code fence
  // opened or closed), by id.
  std::set<std::string> neu_geschnitten;
  // The chapters of those parts whose text is not the text they had before, by their new id.
  std::set<std::string> neue_texte;
};

// Cuts the parts anew as the loader reads them and numbers their chapters as the loader does. A
// chapter of the new cut takes the notes, state and word target of the chapter it was before:
// the one whose id its heading declares, else the one with its title, else the one that began at
// the same place (among several, the one at the same place first); a chapter none of these name
// (a heading typed into a chapter splits it off) starts from the defaults, or from the data
// waiting in `verwaiste_kapiteldaten` for a chapter of its declared id, or of its title in its
// part. A chapter the cut no longer holds leaves its data there, unless they are the defaults.
// `nur`: the parts whose text changed since they were last cut; the others keep their cut and
// only renumber their chapters without a declared id. None: every part. A part whose chapters
// are files of their own (the demo book's) keeps its chapters.
Neuschnitt buch_neu_schneiden(Buch& buch, const std::set<std::string>* nur = nullptr);

// Every chapter of `vorher` that `nachher` holds at the same place (the part of the same file, the
// same position in it), with its id in `vorher` and in `nachher`, in the book order of `vorher`.
std::vector<Kennungswechsel> kennungen_nach_ort(const Buch& vorher, const Buch& nachher);

// The chapter's notes, state and word target, unless they are the defaults, wait among `wartend`
// for a chapter of its declared id, or of its title in its part file, to come back.
void kapiteldaten_warten_lassen(std::vector<Kapiteleintrag>& wartend, const Kapitel& kapitel);

// The id the chapter known as `alt` has after the change; none when the change does not hold it.
std::optional<std::string> kennung_nach(const std::vector<Kennungswechsel>& wechsel, std::string_view alt);

}  // namespace kern
