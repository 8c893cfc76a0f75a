#pragma once
// The drawn blocks of the text preview kept by what they show, so that a keystroke in a long
// chapter builds again only the block it changed. What one build did not ask for is dropped at
// the next, so the store holds one chapter's blocks.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "app/shell/nachricht.hpp"
#include "app/ui/vorschau/bloecke.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

// What the block shows, without the lines it stands on: two blocks with equal keys (and equal
// marking) are drawn alike and have the same height, wherever they stand.
std::uint64_t inhalt_schluessel(const VorschauBlock& block);

class Blockvorrat {
 public:
  using El = oberflaeche::Element<Nachricht>;

  // Marks the start of a build of the whole preview.
  void neuer_durchgang();
  // The block's element as drawn before with the same marking and the same `zusatz` (what it
  // shows beside its text: a diagram's result, a figure's file), else the one `bauen` makes.
  El holen(const VorschauBlock& block, bool markiert, std::uint64_t zusatz, const std::function<El()>& bauen);
  // The block's content key, worked out once for as long as the block is shared: a keystroke
  // hashes only the blocks it changed, not the whole chapter's text.
  std::uint64_t inhalt(const GeteilterBlock& block);

  std::size_t groesse() const { return eintraege_.size(); }

 private:
  struct Eintrag {
    El element;
    std::uint64_t durchgang = 0;
  };
  struct Inhalt {
    GeteilterBlock block;  // held, so that its address names no other block meanwhile
    std::uint64_t schluessel = 0;
    std::uint64_t durchgang = 0;
  };
  std::unordered_map<std::string, Eintrag> eintraege_;
  std::unordered_map<const VorschauBlock*, Inhalt> inhalte_;
  std::uint64_t durchgang_ = 0;
};

}  // namespace app
