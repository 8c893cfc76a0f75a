#pragma once
// Comparing two versions of a text: paragraphs first, then the words inside every changed run
// of paragraphs; word totals of a comparison and the rebuild with one passage in its old form.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kern {

enum class Aenderungsart : std::uint8_t { Gleich = 0, Entfernt = 1, Hinzu = 2 };

struct Stueck {
  std::string text;
  Aenderungsart art;
  bool operator==(const Stueck&) const = default;
};

struct Unveraendert {
  std::string text;
  bool operator==(const Unveraendert&) const = default;
};

struct Geaendert {
  std::vector<std::string> alt;
  std::vector<std::string> neu;
  std::vector<Stueck> stuecke;
  bool operator==(const Geaendert&) const = default;
};

using Passage = std::variant<Unveraendert, Geaendert>;

struct Diffschritt {
  Aenderungsart art;
  std::size_t index;  // into the old list for Gleich and Entfernt, into the new one for Hinzu
  bool operator==(const Diffschritt&) const = default;
};

inline constexpr std::size_t diff_zellen_hoechstens = 4'000'000;

// A longest common subsequence walk; none when the table would exceed 4,000,000 cells.
std::optional<std::vector<Diffschritt>> diff_kern(const std::vector<std::string_view>& a,
                                                  const std::vector<std::string_view>& b);

std::vector<Passage> fassungen_vergleichen(std::string_view alt, std::string_view neu);

// Words of the removed pieces and of the added pieces.
std::pair<std::size_t, std::size_t> woerter_zaehlen(const std::vector<Passage>& vergleich);

// The new text with the n-th changed passage (from 0) in its old form.
std::string passage_uebernehmen(const std::vector<Passage>& vergleich, std::size_t n);

}  // namespace kern
