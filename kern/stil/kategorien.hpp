#pragma once
// The nine rated categories of the style analysis, from the measures of a text.
#include <cstdint>
#include <string>
#include <vector>

#include "kern/stil/analyse.hpp"

namespace kern {

struct Stilmasse {
  double satzstreuung = 0;  // standard deviation of the sentence lengths over their mean
  double mittlere_satzlaenge = 0;
  double fuellrate = 0;        // filler phrases per 1000 words
  double verbindungsrate = 0;  // connectors per 1000 words
  double vielfalt = 0;         // distinct words per 50-word window
  std::size_t anfang_anzahl = 0;
  std::string anfang_wort;  // the most frequent first word of a sentence
  double anfangsanteil = 0;
  double stimme = 0;  // voice markers per 1000 words
  double absatzstreuung = 0;
  double strichrate = 0;  // dashes per 1000 words
  double reihenrate = 0;  // lists of three per 100 sentences
};

std::vector<StilKategorie> kategorien_bewerten(const Stilmasse& masse);

// The weighted sum of the ratings, rounded (halves away from zero) and limited to 0..100.
std::uint8_t gesamtwert_berechnen(const std::vector<StilKategorie>& kategorien);

}  // namespace kern
