#include "plattform/typst_syntax/zeichen.hpp"

#include <gtest/gtest.h>

#include <string>

#include "gemeinsam/utf8_faelle.hpp"

namespace {

using namespace typst_syntax;

// The parser steps over invalid sequences byte by byte, each as U+FFFD, never as a character
// that the bytes do not encode.
TEST(Zeichen, UngueltigeFolgenByteFuerByte) {
  for (const auto& [bytes, name] : testhilfe::ungueltiges_utf8()) {
    const std::string text = "a" + std::string(bytes) + "b";
    for (std::size_t i = 1; i <= bytes.size(); ++i) {
      EXPECT_EQ(zeichen_bei(text, i).wert, 0xFFFDu) << name;
      EXPECT_EQ(zeichenlaenge(text, i), 1u) << name;
      EXPECT_EQ(zeichen_davor(text, i + 1), 0xFFFDu) << name;
    }
  }
  for (const auto& [bytes, wert] : testhilfe::gueltiges_utf8()) {
    const std::string text = "a" + std::string(bytes) + "b";
    EXPECT_EQ(zeichen_bei(text, 1).wert, wert);
    EXPECT_EQ(zeichenlaenge(text, 1), bytes.size());
    EXPECT_EQ(zeichen_davor(text, 1 + bytes.size()), wert);
  }
  EXPECT_EQ(zeichen_davor("a", 0), 0u);
}

}  // namespace
