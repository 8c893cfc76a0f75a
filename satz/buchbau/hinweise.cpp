/*
 * Searches the list from the front before appending, so warnings keep the order of their first
 * occurrence.
 */
#include "satz/buchbau/hinweise.hpp"

#include <algorithm>

namespace satz {

void hinweis_einmal(std::vector<std::string>& hinweise, std::string hinweis) {
  if (std::ranges::find(hinweise, hinweis) == hinweise.end()) hinweise.push_back(std::move(hinweis));
}

}  // namespace satz
