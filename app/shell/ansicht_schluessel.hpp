#pragma once
// The key of a cached part of the view: equal inputs give equal keys within one run, so the
// part is rebuilt only when one of them changed.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Ansichtseingaben {
  std::shared_ptr<const std::pair<std::string, std::string>> geteilt;
  const std::set<std::string>* texte = nullptr;
  const std::vector<std::array<std::uint64_t, 4>>* zahlen = nullptr;
  std::uint8_t hell = 0;
  std::uint8_t zusatz = 0;
  const std::vector<std::uint8_t>* arten = nullptr;
};

std::uint64_t ansicht_schluessel(const Ansichtseingaben& e);

}  // namespace app
