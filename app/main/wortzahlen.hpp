#pragma once
// The word counts of one build of the writing page: every chapter's text is counted once, however
// many places of the page show its figure.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "kern/lib/buch.hpp"

namespace app {

class Wortzahlen {
 public:
  explicit Wortzahlen(const kern::Buch& buch);
  // For chapters and parts of the book it was made from.
  std::size_t kapitel(const kern::Kapitel& k) const { return kapitel_.at(&k); }
  std::uint64_t teil(const kern::Teil& t) const { return teile_.at(&t); }
  std::uint64_t buch() const { return buch_; }

 private:
  std::unordered_map<const kern::Kapitel*, std::size_t> kapitel_;
  std::unordered_map<const kern::Teil*, std::uint64_t> teile_;
  std::uint64_t buch_ = 0;
};

}  // namespace app
