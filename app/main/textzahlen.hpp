#pragma once
// The word and character counts of one build of the writing page: every chapter's text is
// counted once, however many places of the page show its figures.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "kern/lib/buch.hpp"

namespace app {

class Textzahlen {
 public:
  explicit Textzahlen(const kern::Buch& buch);
  // For chapters and parts of the book it was made from.
  std::size_t woerter(const kern::Kapitel& k) const { return kapitel_.at(&k).woerter; }
  // Unicode scalar values of the chapter's text.
  std::size_t zeichen(const kern::Kapitel& k) const { return kapitel_.at(&k).zeichen; }
  std::uint64_t teil_woerter(const kern::Teil& t) const { return teile_.at(&t); }
  std::uint64_t buch_woerter() const { return woerter_; }
  std::uint64_t buch_zeichen() const { return zeichen_; }

 private:
  struct Kapitelzahlen {
    std::size_t woerter = 0, zeichen = 0;
  };
  std::unordered_map<const kern::Kapitel*, Kapitelzahlen> kapitel_;
  std::unordered_map<const kern::Teil*, std::uint64_t> teile_;
  std::uint64_t woerter_ = 0, zeichen_ = 0;
};

}  // namespace app
