#include "kern/text/unicode.hpp"

#include <gtest/gtest.h>

#include <string>

#include "gemeinsam/utf8_faelle.hpp"

using namespace kern;

namespace {

// The definition: every character decodes, none as the one-byte replacement of an invalid byte.
bool nach_definition(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Zeichen z = zeichen_lesen(text, i);
    if (z.wert == 0xFFFD && z.laenge == 1) return false;
    i += z.laenge;
  }
  return true;
}

}  // namespace

TEST(GueltigesUtf8, StimmtMitDerDekodierungUeberein) {
  // Every lead byte with every second byte and a choice of third and fourth bytes, alone and
  // behind ASCII runs of several lengths, so that the fast path over ASCII meets the sequence
  // at every offset of its blocks.
  std::string vorlauf;
  for (std::size_t lauf : {0, 1, 2, 7, 15, 17}) {
    vorlauf.assign(lauf, 'x');
    for (unsigned a = 0x80; a < 0x100; ++a)
      for (unsigned b = 0; b < 0x100; ++b)
        for (unsigned c : {0x41u, 0x80u, 0x9Fu, 0xA0u, 0xBFu, 0xC0u})
          for (unsigned d : {0x80u, 0x41u}) {
            std::string text = vorlauf + char(a) + char(b) + char(c) + char(d) + "schluss";
            ASSERT_EQ(ist_gueltiges_utf8(text), nach_definition(text)) << std::hex << a << ' ' << b << ' ' << c << ' ' << d;
            text.resize(vorlauf.size() + 2);
            ASSERT_EQ(ist_gueltiges_utf8(text), nach_definition(text)) << std::hex << a << ' ' << b;
          }
  }
  EXPECT_TRUE(ist_gueltiges_utf8(std::string(40, 'a') + "äöü€𝄞"));
  EXPECT_FALSE(ist_gueltiges_utf8(std::string(40, 'a') + "\xf0\x9d\x84"));
  EXPECT_FALSE(ist_gueltiges_utf8("\xed\xa0\x80"));          // surrogate
  EXPECT_FALSE(ist_gueltiges_utf8("\xf4\x90\x80\x80"));      // above U+10FFFF
  EXPECT_FALSE(ist_gueltiges_utf8("\xc0\xaf"));              // overlong
  EXPECT_TRUE(ist_gueltiges_utf8(""));
}

// Invalid sequences read byte by byte as U+FFFD, forwards and backwards; valid ones as one character.
TEST(Utf8Dekodierer, UngueltigeFolgenByteFuerByte) {
  for (const auto& [bytes, name] : testhilfe::ungueltiges_utf8()) {
    const std::string text = "a" + std::string(bytes) + "b";
    EXPECT_FALSE(ist_gueltiges_utf8(text)) << name;
    EXPECT_EQ(zeichen_zaehlen(text), bytes.size() + 2) << name;
    for (std::size_t i = 1; i <= bytes.size(); ++i) {
      EXPECT_EQ(zeichen_lesen(text, i).wert, 0xFFFDu) << name;
      EXPECT_EQ(zeichen_lesen(text, i).laenge, 1u) << name;
      EXPECT_EQ(zeichen_davor(text, i + 1).laenge, 1u) << name;
    }
    std::string ersatz = "a";
    for (std::size_t i = 0; i < bytes.size(); ++i) ersatz += "\xEF\xBF\xBD";
    EXPECT_EQ(utf8_bereinigen(text), ersatz + "b") << name;
  }
  for (const auto& [bytes, wert] : testhilfe::gueltiges_utf8()) {
    const std::string text = "a" + std::string(bytes) + "b";
    EXPECT_TRUE(ist_gueltiges_utf8(text)) << std::hex << static_cast<unsigned>(wert);
    EXPECT_EQ(zeichen_lesen(text, 1).wert, wert);
    EXPECT_EQ(zeichen_lesen(text, 1).laenge, bytes.size());
    EXPECT_EQ(zeichen_davor(text, 1 + bytes.size()).wert, wert);
    EXPECT_EQ(zeichen_zaehlen(text), 3u);
  }
}
