/*
 * Makes ids unique by trying numbered suffixes: with "a" and "a-2" taken, the next "a" becomes
 * "a-3".
 */
#include "satz/buchbau/md/ankervergabe.hpp"

#include <fmt/format.h>

namespace satz {

std::string Ankervergabe::vergeben(const std::string& anker) {
  if (vergeben_.insert(anker).second) return anker;
  std::size_t& n = naechste_nummer_.try_emplace(anker, 2).first->second;
  for (;;) {
    std::string kandidat = fmt::format("{}-{}", anker, n++);
    if (vergeben_.insert(kandidat).second) return kandidat;
  }
}

}  // namespace satz
