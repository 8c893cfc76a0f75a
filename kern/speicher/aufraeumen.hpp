#pragma once
// Thinning out stored versions: every version of the last 7 days stays, of older ones the
// newest of each day, from 90 days on the newest of each week; named versions always stay.
// First a plan for the author to confirm, then the deletion of what it lists. A part whose
// index would not read is left out of both.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

#include "kern/lib/buch.hpp"

namespace kern {

struct AufraeumPlan {
  std::vector<std::filesystem::path> loeschen;  // parts in book order, newest first within a part
  std::uint64_t bytes = 0;
  std::size_t behalten = 0;
  bool operator==(const AufraeumPlan&) const = default;
};

AufraeumPlan aufraeumen_planen(const Buch& buch);

// Records the shown time of every kept backup in its index first, so that no time shifts when
// its neighbour goes. A planned backup that got a name after planning is kept. The result is
// the number of files deleted; only writing an index can fail, and then nothing is deleted.
std::expected<std::size_t, std::string> aufraeumen(const Buch& buch, const std::vector<std::filesystem::path>& loeschen);

}  // namespace kern
