/*
 * Page data saved in a volume folder must read back equal, and a missing or damaged file must
 * count as no data.
 */
#include "kern/speicher/satzseiten.hpp"

#include <gtest/gtest.h>

#include "gemeinsam/temp_ordner.hpp"

namespace {

TEST(Satzseiten, GespeichertUndWiederGelesen) {
  testhilfe::TempOrdner t;
  EXPECT_FALSE(kern::satzseiten_laden(t.pfad()));
  // The second number exceeds the signed 64 bit range and would be rounded as a double, so it must
  // pass through the JSON as an unsigned integer.
  const kern::Satzseiten s{16, 0xfedcba9876543210u};
  ASSERT_TRUE(kern::satzseiten_speichern(t.pfad(), s));
  EXPECT_EQ(kern::satzseiten_laden(t.pfad()), s);
}

TEST(Satzseiten, BeschaedigteDateiGiltAlsKeine) {
  testhilfe::TempOrdner t;
  for (const char* inhalt : {"", "{", "[]", "{\"seiten\": 16}", "{\"seiten\": -1, \"texte\": 1}",
                             "{\"seiten\": \"16\", \"texte\": 1}", "{\"seiten\": 16, \"texte\": 1.5}"}) {
    testhilfe::datei_schreiben(t / ".zandorel" / "satzseiten.json", inhalt);
    EXPECT_FALSE(kern::satzseiten_laden(t.pfad())) << inhalt;
  }
}

}  // namespace
