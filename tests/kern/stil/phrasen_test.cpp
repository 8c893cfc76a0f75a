// The phrase count against a plain rendering of its rule (blank a counted occurrence with one
// blank per character and search on), over many generated texts.
#include <gtest/gtest.h>

#include <random>

#include "kern/stil/phrasen.hpp"
#include "kern/stil/wortlisten.hpp"
#include "kern/text/unicode.hpp"

using namespace kern;

namespace {

// Slow reference for phrasen_zaehlen. It takes the longest phrases first and blanks each counted
// occurrence in a copy, so a shorter phrase inside a longer one finds nothing left to count.
std::vector<Phrasenzahl> nach_der_regel(std::string_view text, std::span<const std::string_view> phrasen) {
  std::string kopie(text);
  std::vector<Phrasenzahl> zahlen;
  for (std::string_view phrase : laengste_zuerst(phrasen)) {
    std::size_t anzahl = 0;
    for (std::size_t pos = kopie.find(phrase); pos != std::string::npos;) {
      const std::size_t ende = pos + phrase.size();
      const bool frei_davor = pos == 0 || !ist_alphanumerisch(zeichen_davor(kopie, pos).wert);
      // Phrases ending in "los" may run on into an ending such as "nahtlosen". The character
      // before the phrase is checked in every case.
      const bool frei_danach = ende >= kopie.size() || phrase.ends_with("los") || !ist_alphanumerisch(zeichen_lesen(kopie, ende).wert);
      if (frei_davor && frei_danach) {
        ++anzahl;
        // One blank per character, not per byte, so the copy can shrink: "maßgeblich" has 11 bytes
        // and leaves 10 blanks. The search must therefore go on behind blanks.size(), not behind
        // ende.
        const std::string blanks(zeichen_zaehlen(phrase), ' ');
        kopie.replace(pos, phrase.size(), blanks);
        pos = kopie.find(phrase, pos + blanks.size());
      } else {
        // After a rejected occurrence the search moves on by one whole character, so an
        // overlapping occurrence is still found and the start never lands inside a multi-byte
        // character.
        pos = kopie.find(phrase, pos + zeichen_lesen(kopie, pos).laenge);
      }
    }
    if (anzahl > 0) zahlen.push_back({std::string(phrase), anzahl});
  }
  phrasen_sortieren(zahlen);
  return zahlen;
}

// Strings together 1 to 30 pieces, about half of them phrases and the rest separators, letters and
// endings, so that word borders are met and missed often.
std::string zufallstext(std::mt19937& zufall, std::span<const std::string_view> phrasen) {
  static const std::string_view stuecke[] = {" ", " ", " ", ",", ".", "-", "\n", "x", "ä", "ß", "1", "los", "en", "un", "na", "„", "“", "\u00a0"};
  std::string text;
  const int teile = std::uniform_int_distribution<int>(1, 30)(zufall);
  for (int i = 0; i < teile; ++i) {
    if (zufall() % 2) {
      std::string_view phrase = phrasen[zufall() % phrasen.size()];
      // A quarter of the phrases are cut to about half their bytes to give near misses. The + 1
      // keeps at least one byte of a one-byte phrase.
      if (zufall() % 4 == 0) phrase = phrase.substr(0, phrase.size() / 2 + 1);
      text += phrase;
    } else {
      text += stuecke[zufall() % std::size(stuecke)];
    }
  }
  return text;
}

}  // namespace

TEST(PhrasenZaehlen, GleichtDerRegelAufVielenTexten) {
  // These phrases overlap themselves or contain each other: "na na" repeats within "na na na", and
  // "los" is part of "nahtlos", "a los" and "x-los". Order and blanking decide the counts here.
  const std::string_view eigene[] = {"na na", "ana", "nahtlos", "los", "a los", "x-los", "ä", "äß ä", "1"};
  // The fixed seed makes a failing round repeatable.
  std::mt19937 zufall(20250307);
  for (int runde = 0; runde < 3000; ++runde) {
    for (std::span<const std::string_view> liste :
         {std::span<const std::string_view>(fuellformeln_liste), std::span<const std::string_view>(verbindungswoerter_liste),
          std::span<const std::string_view>(eigene)}) {
      const std::string text = zufallstext(zufall, liste);
      ASSERT_EQ(phrasen_zaehlen(text, liste), nach_der_regel(text, liste)) << text;
    }
  }
}
