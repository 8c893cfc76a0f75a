#pragma once
// Byte sequences that every reader of UTF-8 must agree on: the invalid ones (overlong forms,
// surrogates, values above U+10FFFF, stray and truncated bytes) read byte by byte as U+FFFD,
// the valid ones at the edges of the ranges as one character.
#include <string_view>
#include <vector>

namespace testhilfe {

struct Utf8Fall {
  std::string_view bytes;
  const char* name;
};

inline const std::vector<Utf8Fall>& ungueltiges_utf8() {
  static const std::vector<Utf8Fall> faelle{
      {"\xC0\x80", "overlong NUL"},
      {"\xC1\xBF", "overlong 2 bytes"},
      {"\xE0\x80\xAF", "overlong slash in 3 bytes"},
      {"\xE0\x9F\xBF", "overlong 3 bytes"},
      {"\xF0\x8F\xBF\xBF", "overlong 4 bytes"},
      {"\xED\xA0\x80", "high surrogate"},
      {"\xED\xBF\xBF", "low surrogate"},
      {"\xED\xA0\xBD\xED\xB2\xA9", "surrogate pair"},
      {"\xF4\x90\x80\x80", "above U+10FFFF"},
      {"\xF5\x80\x80\x80", "lead byte F5"},
      {"\xFF", "byte FF"},
      {"\x80", "stray trail byte"},
      {"\xE2\x82", "truncated 3 bytes"},
      {"\xF0\x9F\x98", "truncated 4 bytes"},
  };
  return faelle;
}

struct Utf8Zeichen {
  std::string_view bytes;
  char32_t wert;
};

inline const std::vector<Utf8Zeichen>& gueltiges_utf8() {
  static const std::vector<Utf8Zeichen> faelle{
      {"\xC2\x80", 0x80},        {"\xE2\x82\xAC", 0x20AC},       {"\xED\x9F\xBF", 0xD7FF},
      {"\xEE\x80\x80", 0xE000},  {"\xEF\xBF\xBD", 0xFFFD},       {"\xF0\x9F\x98\x80", 0x1F600},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF},
  };
  return faelle;
}

}  // namespace testhilfe
