#pragma once
// Writing changed parts back into their files. A manual save keeps the previous bytes as a
// numbered backup, an autosave as a timestamped snapshot at most once per interval. A part
// whose file already holds its text is not written.
#include <chrono>
#include <cstdint>
#include <expected>
#include <string>
#include <utility>
#include <vector>

#include "kern/lib/buch.hpp"

namespace app {

// The text before the chapters, then the chapters, each starting on a line of its own.
std::string teiltext(const kern::Teil& teil);

// The parts written with their backup numbers (0: there was no file), or every failure as
// "id: Fehler" joined with "; ".
std::expected<std::vector<std::pair<std::string, std::uint32_t>>, std::string> teile_mit_sicherung_schreiben(
    const kern::Buch& buch, const std::vector<std::string>& teil_ids);

// The ids of the parts written.
std::expected<std::vector<std::string>, std::string> teile_mit_snapshot_schreiben(const kern::Buch& buch,
                                                                                  const std::vector<std::string>& teil_ids,
                                                                                  std::chrono::seconds intervall);

// Rewrites "reihenfolge.txt" in book order where the volume has one, keeping its leading
// comment lines; true when it was written.
std::expected<bool, std::string> reihenfolge_schreiben(const kern::Buch& buch);

}  // namespace app
