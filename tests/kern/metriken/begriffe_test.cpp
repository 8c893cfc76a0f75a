/*
 * Search terms are counted in a text as whole words, in upper or lower case, and the result lists
 * them in lower case by falling count.
 */
#include "kern/metriken/begriffe.hpp"

#include <gtest/gtest.h>

using namespace kern;
using Zahlen = std::vector<std::pair<std::string, std::uint64_t>>;

TEST(BegriffeZaehlen, GanzeWoerterOhneCodeInKleinschreibung) {
  const std::string_view text =
      "# Einfach erklärt\n"
      "Das ist einfache Technik, vereinfacht gesagt. Einfach, (einfach) und im Prinzip gut.\n"
      "~~~\n"
      "einfach im Prinzip\n"
      "~~~\n"
      "Im Prinzip „GROẞ“ – im  prinzip nicht.\r\n"
      "```\n"
      "einfach\n";
  const std::string_view begriffe[] = {"einfach", "im Prinzip", "groß", "gar nicht", "Straße"};
  // The heading gives one "einfach" and the sentence two, while both fenced blocks give none; "im
  // prinzip" with two spaces is no match.
  EXPECT_EQ(begriffe_zaehlen(text, begriffe), (Zahlen{{"einfach", 3}, {"im prinzip", 2}, {"groß", 1}}));
}

TEST(BegriffeZaehlen, GleichstandNachBegriffUndLeereBegriffe) {
  const std::string_view begriffe[] = {"zwei", "", "eins", "Ähm"};
  EXPECT_EQ(begriffe_zaehlen("Ähm, eins und zwei. ähm", begriffe), (Zahlen{{"ähm", 2}, {"eins", 1}, {"zwei", 1}}));
  EXPECT_TRUE(begriffe_zaehlen("", begriffe).empty());
}

TEST(BegriffZaehlen, VorkommenUeberlappenNicht) {
  EXPECT_EQ(begriff_zaehlen("aa aaa aa", "aa"), 2u);
  // The search goes on behind a match, so the middle "na" cannot serve twice.
  EXPECT_EQ(begriff_zaehlen("na na na", "na na"), 1u);
  EXPECT_EQ(begriff_zaehlen("2025er 2025", "2025"), 1u);
}
