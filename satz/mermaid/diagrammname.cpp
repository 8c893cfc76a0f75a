/*
 * Names a diagram by folding its trimmed source byte by byte into a running hash, printed at fixed
 * width.
 */
#include "satz/mermaid/diagrammname.hpp"

#include <cstdint>

#include <fmt/format.h>

#include "kern/text/unicode.hpp"

namespace satz {

namespace {

constexpr std::uint64_t fnv_basis = 0xcbf29ce484222325ULL;
constexpr std::uint64_t fnv_primzahl = 0x100000001b3ULL;

// FNV-1a wants the XOR before the multiplication; the product wraps modulo 2^64.
std::uint64_t fnv1a(std::uint64_t wert, unsigned char byte) { return (wert ^ byte) * fnv_primzahl; }

}  // namespace

std::string diagramm_name(std::string_view quelle) {
  std::uint64_t wert = fnv_basis;
  for (char c : kern::trimmen(quelle)) wert = fnv1a(wert, static_cast<unsigned char>(c));
  wert = fnv1a(wert, 0);
  return fmt::format("{:016x}", wert);
}

}  // namespace satz
