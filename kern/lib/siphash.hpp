#pragma once
// SipHash-1-3 (one compression round, three finalisation rounds): a stable 64-bit digest of
// bytes, the same on every run and machine.
#include <cstdint>
#include <string_view>

namespace kern {

std::uint64_t siphash13(std::string_view bytes, std::uint64_t schluessel0 = 0, std::uint64_t schluessel1 = 0);

}  // namespace kern
