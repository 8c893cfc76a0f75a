#include "app/ui/vorschau/blockvorrat.hpp"

#include <fmt/format.h>

#include <vector>

namespace app {

namespace {

void feld(std::string& s, std::string_view t) { fmt::format_to(std::back_inserter(s), "{}:{}|", t.size(), t); }
void feld(std::string& s, std::size_t z) { fmt::format_to(std::back_inserter(s), "{}|", z); }
void feld(std::string& s, const std::vector<std::string>& zeilen) {
  feld(s, zeilen.size());
  for (const auto& z : zeilen) feld(s, z);
}

// Every field of the block, each with its length, so that no two blocks share a key.
std::string schluessel(const VorschauBlock& block, bool markiert) {
  std::string s = fmt::format("{}{}|", block.index(), markiert ? 'm' : '-');
  std::visit(
      [&](const auto& b) {
        if constexpr (requires { b.ebene; }) feld(s, b.ebene);
        if constexpr (requires { b.tiefe; }) feld(s, b.tiefe);
        if constexpr (requires { b.zeile; }) feld(s, b.zeile);
        if constexpr (requires { b.von; }) feld(s, b.von);
        if constexpr (requires { b.bis; }) feld(s, b.bis);
        if constexpr (requires { b.marke; }) feld(s, b.marke);
        if constexpr (requires { b.codesprache; }) feld(s, b.codesprache);
        if constexpr (requires { b.pfad; }) feld(s, b.pfad);
        if constexpr (requires { b.quelle; }) feld(s, b.quelle);
        if constexpr (requires { b.unterschrift; }) feld(s, b.unterschrift);
        if constexpr (requires { b.text; }) feld(s, b.text);
        if constexpr (std::is_same_v<std::decay_t<decltype(b)>, vorschau::Tabelle>) {
          for (const auto& reihe : b.zeilen) feld(s, reihe);
        } else if constexpr (requires { b.zeilen; }) {
          feld(s, b.zeilen);
        }
      },
      block);
  return s;
}

}  // namespace

void Blockvorrat::neuer_durchgang() {
  std::erase_if(eintraege_, [&](const auto& e) { return e.second.durchgang != durchgang_; });
  ++durchgang_;
}

Blockvorrat::El Blockvorrat::holen(const VorschauBlock& block, bool markiert, const std::function<El()>& bauen) {
  auto [it, neu] = eintraege_.try_emplace(schluessel(block, markiert));
  if (neu) it->second.element = bauen();
  it->second.durchgang = durchgang_;
  return it->second.element;
}

}  // namespace app
