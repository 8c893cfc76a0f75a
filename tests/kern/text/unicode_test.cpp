/*
 * Checks lowering, reading a character backwards, trimming and word counting on UTF-8 text. Two of
 * these have fast paths, so they are compared with a slower reference: lowering with ICU over
 * every code point, and word counting with the walk over single characters. Invalid bytes appear
 * throughout, because texts may contain them and each function must give a defined result.
 */
#include "kern/text/unicode.hpp"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <string>
#include <vector>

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
    // Surrogates are not characters of their own and have no valid UTF-8 form.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    // The character stands between an ASCII and a non-ASCII letter, so the fast paths have to hand
    // over within one text.
    std::string text = "A";
    zeichen_anhaengen(text, c);
    text += "Ä";
    ASSERT_EQ(klein(text), icu_klein(text)) << std::hex << static_cast<std::uint32_t>(c);
  }
}

TEST(Klein, DeutscheTexteUndSonderfaelle) {
  EXPECT_EQ(klein("STRAẞE Äußerst ÖL Über"), "straße äußerst öl über");
  // One character can become two: İ turns into i and a combining dot, so the result may be longer
  // than the input.
  EXPECT_EQ(klein("İstanbul"), "i\u0307stanbul");
  // Σ depends on its place: at the end of a word it becomes ς, elsewhere σ.
  EXPECT_EQ(klein("ΟΔΟΣ"), "οδος");
  // The literal is split because B is a hex digit and would otherwise be read as part of \xff.
  EXPECT_EQ(klein("a\xff" "B"), icu_klein("a\xff" "B"));
}

TEST(ZeichenDavor, LiestDasZeichenVorDerPosition) {
  // The characters take 1, 2, 3 and 4 bytes, so they end at offsets 1, 3, 6 and 10.
  const std::string_view text = "aß€😀";
  EXPECT_EQ(zeichen_davor(text, 1).wert, U'a');
  EXPECT_EQ(zeichen_davor(text, 3).wert, U'ß');
  EXPECT_EQ(zeichen_davor(text, 6).wert, U'€');
  EXPECT_EQ(zeichen_davor(text, 10).wert, U'😀');
  EXPECT_EQ(zeichen_davor(text, 10).laenge, 4u);
  // A continuation byte without its lead byte is read as U+FFFD with length 1, so a backward walk
  // still moves on.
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
  // The last three bytes are the blank U+2003. Read backwards, the stray \xF0 must not be joined
  // to them as the lead of a four-byte character; it stays.
  EXPECT_EQ(rechts_trimmen("a\xF0\xE2\x80\x83"), "a\xF0");
  EXPECT_EQ(rechts_trimmen("a\x80 "), "a\x80");
  EXPECT_EQ(rechts_trimmen(" \u3000"), "");
  EXPECT_EQ(trimmen("\u2028 „Zitat“ \u00a0"), "„Zitat“");
}

namespace {
std::size_t woerter_einzeln(std::string_view text) {
  std::size_t n = 0;
  woerter_durchlaufen(text, [&](std::string_view) { ++n; });
  return n;
}
}  // namespace

// The counter takes ASCII sixteen bytes at a time; its count must be the one the character walk
// gives, across block borders, with white space beyond ASCII and with invalid bytes.
TEST(WoerterZaehlen, GleichtDemZeichenweisenLauf) {
  const std::string lang(40, 'x');
  struct Fall {
    std::string text;
    std::size_t woerter;
  };
  // Runs of 15, 16 and 17 letters put the blank just before, on and behind a block border.
  // Vertical tab and form feed separate words, while \x1f does not: "d\x1f" "e" is one word.
  const std::vector<Fall> faelle = {
      {"", 0},
      {"   \t\n", 0},
      {"Wort", 1},
      {"  zwei  Wörter  ", 2},
      {std::string(15, 'x') + " wort", 2},
      {std::string(16, 'x') + " wort", 2},
      {std::string(17, 'x') + " wort", 2},
      {" " + std::string(15, 'x') + "ü", 1},
      {"a\u00a0b\u2003c\u3000d\u0085e\u2028f", 6},
      {"a\x0b" "b\x0c" "c\r\nd\x1f" "e", 4},
      {"a\x80 b\xF0\xE2\x80\x83" "c", 3},
      {std::string(15, ' ') + "\u00a0" + lang + "\u00e4" + lang + " ende", 2},
      {lang + "\u2003" + lang + "\u2003\u2003" + lang, 3},
      {"Der Compiler prüft jede Regel der Sprache, bevor er Code erzeugt.\n\n## Kapitel [k1]: Eins", 15},
  };
  for (const Fall& f : faelle) {
    // The fixed number catches a mistake that the counter and the walk might share.
    EXPECT_EQ(woerter_zaehlen(f.text), f.woerter) << f.text;
    EXPECT_EQ(woerter_zaehlen(f.text), woerter_einzeln(f.text)) << f.text;
  }
  // Every mixture of blanks, letters, multi-byte blanks and broken sequences at every offset.
  const std::vector<std::string> bausteine = {" ", "\t", "\n", "a", "Z", "9", ".", "ä", "\u00a0", "\u2003", "\u0085",
                                              "\x80", "\xE2\x80", "\xF0", "\u3000", "xxxxxxxxxxxxxxxx"};
  // A small generator with a fixed start gives the same texts in every run; the unsigned overflow
  // is intended.
  std::uint32_t zustand = 12345;
  for (int runde = 0; runde < 4000; ++runde) {
    std::string text;
    const int teile = runde % 40;
    for (int t = 0; t < teile; ++t) {
      zustand = zustand * 1664525u + 1013904223u;
      // Uses the high bits. With 16 pieces the plain remainder would take the lowest four bits,
      // which repeat after 16 steps at the latest.
      text += bausteine[(zustand >> 16) % bausteine.size()];
    }
    ASSERT_EQ(woerter_zaehlen(text), woerter_einzeln(text)) << testing::PrintToString(text);
  }
}
