#pragma once
// The word and character counts of one build of the writing page: every chapter's figures are
// looked up or counted once, however many places of the page show them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "app/editor/zaehlung.hpp"
#include "kern/lib/buch.hpp"

namespace app {

// The open chapter, as the editor holds it.
struct OffeneZahlen {
  std::string_view kapitel_id;
  Zaehlstand zahlen;
};

class Textzahlen {
 public:
  // Figures kept in `gezaehlt` serve their chapters, `offen` the open one; any other chapter is
  // counted here.
  explicit Textzahlen(const kern::Buch& buch, const Kapitelzahlen* gezaehlt = nullptr,
                      std::optional<OffeneZahlen> offen = std::nullopt);
  // For chapters (by id) and parts of the book it was made from.
  const Zaehlstand& zahlen(const kern::Kapitel& k) const { return kapitel_.at(k.id); }
  std::size_t woerter(const kern::Kapitel& k) const { return zahlen(k).woerter; }
  // Unicode scalar values of the chapter's text.
  std::size_t zeichen(const kern::Kapitel& k) const { return zahlen(k).zeichen; }
  std::uint64_t teil_woerter(const kern::Teil& t) const { return teile_.at(&t); }
  std::uint64_t buch_woerter() const { return woerter_; }
  std::uint64_t buch_zeichen() const { return zeichen_; }

 private:
  std::unordered_map<std::string_view, Zaehlstand> kapitel_;
  std::unordered_map<const kern::Teil*, std::uint64_t> teile_;
  std::uint64_t woerter_ = 0, zeichen_ = 0;
};

}  // namespace app
