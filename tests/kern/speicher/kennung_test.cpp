/*
 * Checks that titles become lowercase ASCII ids: umlauts and ß are spelled out, other characters
 * are dropped or collapse into one hyphen, and a title that leaves nothing yields kapitel.
 */
#include "kern/speicher/kennung.hpp"

#include <gtest/gtest.h>

using namespace kern;

TEST(KennungAusTitel, Beispiele) {
  const std::pair<const char*, const char*> faelle[] = {
      {"Kapitel 3: Ownership & Borrowing", "kapitel-3-ownership-borrowing"},
      {"Über Ärger", "ueber-aerger"},
      {" -- Test -- ", "test"},
      {"!!!", "kapitel"},
      {"", "kapitel"},
      {"Café", "caf"},
      {"Straße 2", "strasse-2"},
      {"GROSSE ÖFEN", "grosse-oefen"},
      {"Ωmega und ẞ", "mega-und-ss"},
  };
  for (const auto& [titel, kennung] : faelle) EXPECT_EQ(kennung_aus_titel(titel), kennung) << titel;
}
