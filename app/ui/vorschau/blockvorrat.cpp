/*
 * Keeps built elements and content hashes from one build to the next, each stamped with the number
 * of the pass that last asked for it. A single walk over a block's fields feeds both the exact
 * text key of an element and the 64-bit content hash. A build calls neuer_durchgang first and then
 * looks its blocks up, since that call drops what the pass before left unstamped.
 */
#include "app/ui/vorschau/blockvorrat.hpp"

#include <fmt/format.h>

#include <string_view>
#include <vector>

namespace app {

namespace {

// The length in front keeps neighbouring texts apart: "ab" and "c" give 2:ab|1:c|, while "a" and
// "bc" give 1:a|2:bc|.
void feld(std::string& s, std::string_view t) { fmt::format_to(std::back_inserter(s), "{}:{}|", t.size(), t); }
void feld(std::string& s, std::size_t z) { fmt::format_to(std::back_inserter(s), "{}|", z); }

// Hands every field of the block to f in order, each list with its length first; the line
// numbers only when they are asked for.
template <class F>
void felder(const VorschauBlock& block, bool mit_zeilen, F&& f) {
  // Fields are found by their names at compile time, so a block field with a name not listed here
  // enters neither key.
  std::visit(
      [&](const auto& b) {
        if constexpr (requires { b.ebene; }) f(b.ebene);
        if constexpr (requires { b.tiefe; }) f(b.tiefe);
        if (mit_zeilen) {
          if constexpr (requires { b.zeile; }) f(b.zeile);
          if constexpr (requires { b.von; }) f(b.von);
          if constexpr (requires { b.bis; }) f(b.bis);
        }
        if constexpr (requires { b.marke; }) f(std::string_view(b.marke));
        if constexpr (requires { b.codesprache; }) f(std::string_view(b.codesprache));
        if constexpr (requires { b.pfad; }) f(std::string_view(b.pfad));
        if constexpr (requires { b.quelle; }) f(std::string_view(b.quelle));
        if constexpr (requires { b.unterschrift; }) f(std::string_view(b.unterschrift));
        if constexpr (requires { b.text; }) f(std::string_view(b.text));
        const auto zeilen = [&](const std::vector<std::string>& z) {
          f(z.size());
          for (const auto& t : z) f(std::string_view(t));
        };
        // The row count and each row's cell count go in, so one row of two cells (1, 2) differs
        // from two rows of one cell (2, 1, 1).
        if constexpr (std::is_same_v<std::decay_t<decltype(b)>, vorschau::Tabelle>) {
          f(b.zeilen.size());
          for (const auto& reihe : b.zeilen) zeilen(reihe);
        } else if constexpr (requires { b.zeilen; }) {
          zeilen(b.zeilen);
        }
      },
      block);
}

// Every field of the block, each with its length, so that no two blocks share a key.
std::string schluessel(const VorschauBlock& block, bool markiert) {
  std::string s = fmt::format("{}{}|", block.index(), markiert ? 'm' : '-');
  felder(block, true, [&](const auto& x) { feld(s, x); });
  return s;
}

// Depends on the order of its inputs. The product wraps at 64 bits, and the shift brings high bits
// back down.
std::uint64_t mischen(std::uint64_t h, std::uint64_t x) { return (h ^ x) * 0x100000001b3ull + (h >> 29); }

}  // namespace

std::uint64_t inhalt_schluessel(const VorschauBlock& block) {
  std::uint64_t h = mischen(0xcbf29ce484222325ull, block.index());
  felder(block, false, [&]<class T>(const T& x) {
    // std::hash promises equal values only within one run of the program, so these keys are not
    // for storing.
    if constexpr (std::is_same_v<T, std::string_view>) h = mischen(mischen(h, x.size()), std::hash<std::string_view>{}(x));
    else h = mischen(h, x);
  });
  return h;
}

void Blockvorrat::neuer_durchgang() {
  // Erasing comes before counting up: in pass 5 an entry last stamped 4 goes and one stamped 5
  // stays, then pass 6 begins.
  std::erase_if(eintraege_, [&](const auto& e) { return e.second.durchgang != durchgang_; });
  std::erase_if(inhalte_, [&](const auto& e) { return e.second.durchgang != durchgang_; });
  ++durchgang_;
}

std::uint64_t Blockvorrat::inhalt(const GeteilterBlock& block) {
  auto [it, neu] = inhalte_.try_emplace(block.get());
  if (neu) it->second = {block, inhalt_schluessel(*block), 0};
  it->second.durchgang = durchgang_;
  return it->second.schluessel;
}

Blockvorrat::El Blockvorrat::holen(const VorschauBlock& block, bool markiert, std::uint64_t zusatz,
                                   const std::function<El()>& bauen) {
  std::string s = schluessel(block, markiert);
  feld(s, zusatz);
  auto [it, neu] = eintraege_.try_emplace(std::move(s));
  // Runs only for a new key. bauen must not call holen on this store, as a rehash would invalidate
  // the iterator.
  if (neu) it->second.element = bauen();
  it->second.durchgang = durchgang_;
  return it->second.element;
}

}  // namespace app
