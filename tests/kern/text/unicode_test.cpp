#include "kern/text/unicode.hpp"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

using namespace kern;

namespace {
std::string icu_klein(std::string_view text) {
  auto s = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  s.toLower(icu::Locale::getRoot());
  std::string ziel;
  s.toUTF8String(ziel);
  return ziel;
}
}  // namespace

// The fast ways of klein must give what ICU's full mapping gives, for every character.
TEST(Klein, GleichtDerVollenAbbildungFuerJedesZeichen) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string text = "A";
    zeichen_anhaengen(text, c);
    text += "Ä";
    ASSERT_EQ(klein(text), icu_klein(text)) << std::hex << static_cast<std::uint32_t>(c);
  }
}

TEST(Klein, DeutscheTexteUndSonderfaelle) {
  EXPECT_EQ(klein("STRAẞE Äußerst ÖL Über"), "straße äußerst öl über");
  EXPECT_EQ(klein("İstanbul"), "i\u0307stanbul");
  EXPECT_EQ(klein("ΟΔΟΣ"), "οδος");
  EXPECT_EQ(klein("a\xff" "B"), icu_klein("a\xff" "B"));
}

TEST(ZeichenDavor, LiestDasZeichenVorDerPosition) {
  const std::string_view text = "aß€😀";
  EXPECT_EQ(zeichen_davor(text, 1).wert, U'a');
  EXPECT_EQ(zeichen_davor(text, 3).wert, U'ß');
  EXPECT_EQ(zeichen_davor(text, 6).wert, U'€');
  EXPECT_EQ(zeichen_davor(text, 10).wert, U'😀');
  EXPECT_EQ(zeichen_davor(text, 10).laenge, 4u);
  const Zeichen kaputt = zeichen_davor("a\x80", 2);
  EXPECT_EQ(kaputt.wert, 0xFFFDu);
  EXPECT_EQ(kaputt.laenge, 1u);
}

TEST(Grossbuchstabe, JedeSchrift) {
  for (char32_t c : {U'A', U'Ä', U'Ö', U'Ü', U'ẞ', U'Ω', U'Ж'}) EXPECT_TRUE(ist_grossbuchstabe(c)) << static_cast<std::uint32_t>(c);
  for (char32_t c : {U'a', U'ß', U'1', U'„', U'ω'}) EXPECT_FALSE(ist_grossbuchstabe(c)) << static_cast<std::uint32_t>(c);
}

TEST(Trimmen, RueckwaertsWieVorwaerts) {
  EXPECT_EQ(rechts_trimmen("Größe\u00a0\u2003 \t\n"), "Größe");
  EXPECT_EQ(rechts_trimmen("a\xF0\xE2\x80\x83"), "a\xF0");
  EXPECT_EQ(rechts_trimmen("a\x80 "), "a\x80");
  EXPECT_EQ(rechts_trimmen(" \u3000"), "");
  EXPECT_EQ(trimmen("\u2028 „Zitat“ \u00a0"), "„Zitat“");
}
