/*
 * Checks the steps between characters and the conversion from bytes to character and UTF-16
 * counts, on invalid and valid UTF-8. Each sequence is set between "a" and "b", so it starts at
 * byte 1 and has a neighbour on both sides.
 */
#include "plattform/texteditor/zeichen.hpp"

#include <gtest/gtest.h>

#include <string>

#include "gemeinsam/utf8_faelle.hpp"
#include "plattform/texteditor/anordnung.hpp"

namespace {

using namespace texteditor;

// The cursor steps over an invalid sequence byte by byte, as Qt shows one U+FFFD per byte, so
// that byte and UTF-16 positions stay in step.
TEST(Zeichen, UngueltigeFolgenByteFuerByte) {
  for (const auto& [bytes, name] : testhilfe::ungueltiges_utf8()) {
    const std::string text = "a" + std::string(bytes) + "b";
    for (std::size_t i = 1; i <= bytes.size(); ++i) {
      EXPECT_EQ(naechstes_zeichen(text, i), i + 1) << name;
      EXPECT_EQ(voriges_zeichen(text, i + 1), i) << name;
      EXPECT_EQ(zeichenanfang(text, i), i) << name;
    }
    EXPECT_EQ(zeichen_bis(text, text.size()), text.size()) << name;
    EXPECT_EQ(utf16_von_byte(text, text.size()), static_cast<int>(text.size())) << name;
    // Ties the expectation to Qt itself: its decoded string must have as many units as the text
    // has bytes.
    EXPECT_EQ(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).size(),
              static_cast<qsizetype>(text.size()))
        << name;
  }
  for (const auto& [bytes, wert] : testhilfe::gueltiges_utf8()) {
    const std::string text = "a" + std::string(bytes) + "b";
    EXPECT_EQ(naechstes_zeichen(text, 1), 1 + bytes.size());
    EXPECT_EQ(voriges_zeichen(text, 1 + bytes.size()), 1u);
    for (std::size_t i = 1; i <= bytes.size(); ++i) EXPECT_EQ(zeichenanfang(text, i), 1u);
    EXPECT_EQ(zeichen_bis(text, text.size()), 3u);
    // Values above 0xFFFF need a surrogate pair in UTF-16, so "a", the pair and "b" make four
    // units but still three characters.
    EXPECT_EQ(utf16_von_byte(text, text.size()), wert > 0xFFFF ? 4 : 3);
  }
}

}  // namespace
