#pragma once
// The compiled pattern of a search: plain text or a regular expression, optionally whole words
// and letter case, matched over UTF-8 with Unicode classes and word boundaries.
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

class Suchmuster {
 public:
  explicit Suchmuster(void* code, bool regex);
  // Every match of at least one byte, left to right without overlap; the replacement with
  // "$1", "${name}" and "$$" expanded in regex mode, else taken as it is.
  std::vector<Fund> funde(std::string_view text, std::string_view ersatz) const;

 private:
  std::shared_ptr<void> code_;
  bool regex_;
};

// Fails with "Ungültiger Ausdruck: {}" and the engine's message.
std::expected<Suchmuster, std::string> suchmuster_bauen(std::string_view text, const Suchoptionen& optionen);

}  // namespace kern::suche
