#pragma once
// SipHash-1-3 (one compression round, three finalisation rounds) with a 128-bit key: a fast
// keyed hash for process-wide caches and for ids derived from text.
#include <cstdint>
#include <span>
#include <string_view>

namespace kern {

struct SipSchluessel {
  std::uint64_t k0 = 0;
  std::uint64_t k1 = 0;
};

// The 64-bit hash of the bytes.
std::uint64_t siphash13(std::span<const unsigned char> bytes, SipSchluessel schluessel = {});
std::uint64_t siphash13(std::string_view text, SipSchluessel schluessel = {});

}  // namespace kern
