/*
 * Encodes each three bytes as four characters and pads a last group of one or two bytes.
 */
#include "kern/text/base64.hpp"

namespace kern {

std::string base64(std::string_view bytes) {
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string aus;
  aus.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // The cast keeps bytes from 0x80 on from turning negative before the shifts.
  auto b = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  for (; i + 3 <= bytes.size(); i += 3) {
    const unsigned n = (b(i) << 16) | (b(i + 1) << 8) | b(i + 2);
    aus += alphabet[n >> 18];
    aus += alphabet[(n >> 12) & 63];
    aus += alphabet[(n >> 6) & 63];
    aus += alphabet[n & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // Missing bytes count as zero bits: "M" (77) gives indices 19 and 16, so "TQ==".
    const unsigned n = (b(i) << 16) | (rest == 2 ? b(i + 1) << 8 : 0);
    aus += alphabet[n >> 18];
    aus += alphabet[(n >> 12) & 63];
    aus += rest == 2 ? alphabet[(n >> 6) & 63] : '=';
    aus += '=';
  }
  return aus;
}

}  // namespace kern
