/*
 * Reads runs of digits from a version text with a moving position, which lets the Java check step
 * from the first number to the second.
 */
#include "app/installer/java_version.hpp"

#include <charconv>
#include <cstdint>
#include <optional>

namespace app {

namespace {

bool ziffer(char c) { return c >= '0' && c <= '9'; }

// The number of the first run of digits at or after von; von moves past it.
std::optional<std::uint32_t> naechste_zahl(std::string_view text, std::size_t& von) {
  while (von < text.size() && !ziffer(text[von])) ++von;
  if (von == text.size()) return std::nullopt;
  std::size_t ende = von;
  while (ende < text.size() && ziffer(text[ende])) ++ende;
  std::uint32_t zahl = 0;
  const auto [rest, fehler] = std::from_chars(text.data() + von, text.data() + ende, zahl);
  von = ende;
  // A run above 4294967295 gives nothing, although von has already moved past it.
  if (fehler != std::errc() || rest != text.data() + ende) return std::nullopt;
  return zahl;
}

}  // namespace

std::optional<std::uint32_t> erste_zahl(std::string_view version) {
  std::size_t stelle = 0;
  return naechste_zahl(version, stelle);
}

bool java_version_reicht(std::string_view version) {
  std::size_t stelle = 0;
  auto zahl = naechste_zahl(version, stelle);
  // "1.8.0" gives 1 and then 8, which is too old; "17.0.2" stays at 17. A bare "1" has no second
  // number and is refused.
  if (zahl == 1u) zahl = naechste_zahl(version, stelle);
  return zahl && *zahl > 16;
}

bool java_neu_genug(const Werkzeugstand& stand) { return stand.java && java_version_reicht(*stand.java); }

}  // namespace app
