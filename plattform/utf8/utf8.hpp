#pragma once
// The one UTF-8 decoder of the workbench, ICU's U8_NEXT and U8_PREV, so that every reader of
// text agrees on what is valid: no overlong forms, no surrogates, nothing above U+10FFFF, no
// truncated sequences. An invalid byte reads as U+FFFD of one byte (each byte on its own, as
// Qt replaces them), so a walk over any bytes ends and stays in step with the text Qt shows.
#include <unicode/utf8.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace utf8 {

inline constexpr char32_t ERSATZ = 0xFFFD;

struct Zeichen {
  char32_t wert;
  std::size_t laenge;
};

// An invalid byte; a U+FFFD written in the text itself takes three bytes.
inline bool ungueltig(Zeichen z) { return z.wert == ERSATZ && z.laenge == 1; }

// The character that starts at the position (which must lie inside the text).
inline Zeichen lesen(std::string_view text, std::size_t position) {
  const auto* b = reinterpret_cast<const std::uint8_t*>(text.data()) + position;
  if (b[0] < 0x80) return {b[0], 1};
  const auto rest = static_cast<std::int32_t>(std::min<std::size_t>(text.size() - position, 4));
  std::int32_t i = 0;
  UChar32 c = 0;
  U8_NEXT(b, i, rest, c);
  if (c < 0) return {ERSATZ, 1};
  return {static_cast<char32_t>(c), static_cast<std::size_t>(i)};
}

// The character that ends right before the position (which must be above 0).
inline Zeichen davor(std::string_view text, std::size_t position) {
  const std::size_t von = position >= 4 ? position - 4 : 0;
  const auto* b = reinterpret_cast<const std::uint8_t*>(text.data()) + von;
  auto i = static_cast<std::int32_t>(position - von);
  UChar32 c = 0;
  U8_PREV(b, 0, i, c);
  if (c < 0) return {ERSATZ, 1};
  return {static_cast<char32_t>(c), position - von - static_cast<std::size_t>(i)};
}

}  // namespace utf8
