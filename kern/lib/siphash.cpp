/*
 * Mixes the input into four 64-bit words, eight bytes at a time, then adds a last word with the
 * leftover bytes and the length, and folds the state into one number.
 */
#include "kern/lib/siphash.hpp"

#include <bit>

namespace kern {

namespace {

struct Zustand {
  std::uint64_t v0, v1, v2, v3;

  // The order of these steps and the rotation widths define the digest; changing one changes
  // stored results.
  void runde() {
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
  }

  void wort(std::uint64_t m) {
    v3 ^= m;
    runde();
    v0 ^= m;
  }
};

// Little-endian, as the algorithm reads its words whatever the machine's order.
std::uint64_t wort_lesen(std::string_view b, std::size_t ab, std::size_t n) {
  std::uint64_t w = 0;
  // Without the unsigned cast, bytes from 0x80 up would be sign-extended and overwrite the higher
  // ones.
  for (std::size_t i = 0; i < n; ++i) w |= std::uint64_t(static_cast<unsigned char>(b[ab + i])) << (8 * i);
  return w;
}

}  // namespace

std::uint64_t siphash13(std::string_view bytes, std::uint64_t k0, std::uint64_t k1) {
  Zustand z{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL, k0 ^ 0x6c7967656e657261ULL,
            k1 ^ 0x7465646279746573ULL};
  const std::size_t ganze = bytes.size() / 8 * 8;
  for (std::size_t i = 0; i < ganze; i += 8) z.wort(wort_lesen(bytes, i, 8));
  // At most seven bytes are left over, so the top byte is free for the length modulo 256.
  z.wort(wort_lesen(bytes, ganze, bytes.size() - ganze) | (std::uint64_t(bytes.size() & 0xff) << 56));
  z.v2 ^= 0xff;
  for (int i = 0; i < 3; ++i) z.runde();
  return z.v0 ^ z.v1 ^ z.v2 ^ z.v3;
}

}  // namespace kern
