#pragma once
// The compiled pattern of a search: plain text or a regular expression, optionally whole words
// and letter case, matched over UTF-8 with Unicode classes and word boundaries.
#include <chrono>
#include <cstddef>
#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kern::suche {

struct Suchoptionen {
  bool gross_klein = false;
  bool ganze_woerter = false;
  bool regex = false;
  bool operator==(const Suchoptionen&) const = default;
};

// One non-empty match with the text that replaces it.
struct Fund {
  std::size_t start;
  std::size_t laenge;
  std::string ersatz;
};

inline constexpr std::size_t muster_bytes_hoechstens = 5'000'000;

// How long the matching of one search may take in all; a regular expression can backtrack for
// minutes over a single chapter.
class Suchfrist {
 public:
  explicit Suchfrist(std::chrono::steady_clock::duration dauer = std::chrono::seconds(1))
      : ende_(std::chrono::steady_clock::now() + dauer) {}
  bool abgelaufen() const { return std::chrono::steady_clock::now() >= ende_; }

 private:
  std::chrono::steady_clock::time_point ende_;
};

struct Suchmaschine;

class Suchmuster {
 public:
  explicit Suchmuster(std::shared_ptr<const Suchmaschine> maschine, bool regex);
  // Every match of at least one byte, left to right without overlap; the replacement with
  // "$1", "${name}" and "$$" expanded in regex mode, else taken as it is. A search that stops
  // at the engine's limits or at the deadline fails with a German text: its list would not
  // be complete.
  std::expected<std::vector<Fund>, std::string> funde(std::string_view text, std::string_view ersatz,
                                                      const Suchfrist& frist) const;

 private:
  std::shared_ptr<const Suchmaschine> maschine_;
  bool regex_;
};

// Fails with "Ungültiger Ausdruck: {}" and the engine's message.
std::expected<Suchmuster, std::string> suchmuster_bauen(std::string_view text, const Suchoptionen& optionen);

}  // namespace kern::suche
