/*
 * Groups a newest-first list of versions by the gaps between neighbours, and looks up one index's
 * group.
 */
#include "app/shell/zeitleiste/zeitleiste.hpp"

#include <chrono>

namespace app {

std::vector<Sitzung> sitzungen_bilden(const std::vector<kern::Stand>& staende) {
  constexpr auto pause = std::chrono::seconds(1800);
  std::vector<Sitzung> sitzungen;
  for (std::size_t k = 0; k < staende.size(); ++k) {
    // With 10:00, 09:40 and 09:10, the 20 minutes join and the 30 open a new session.
    if (!sitzungen.empty() && staende[sitzungen.back().ende - 1].zeit - staende[k].zeit < pause) {
      sitzungen.back().ende = k + 1;
      continue;
    }
    sitzungen.push_back({k, k + 1});
  }
  return sitzungen;
}

Sitzung sitzung_von(const std::vector<kern::Stand>& staende, std::size_t index) {
  for (const Sitzung& s : sitzungen_bilden(staende))
    if (index >= s.erster && index < s.ende) return s;
  return {index, index + 1};
}

}  // namespace app
