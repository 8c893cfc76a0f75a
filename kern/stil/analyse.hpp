#pragma once
// How varied and personal the running text of a chapter reads: nine rated categories, an
// overall score from 0 to 100 and a grade from 1 (best) to 4.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kern/stil/phrasen.hpp"

namespace kern {

struct StilKategorie {
  std::string name;
  std::string wert;                         // the measured value as a short text
  std::optional<std::string> hinweis = {};  // advice, present when bewertung is below 0.5
  float bewertung = 0;                      // 0..1, 1 is good
  float gewicht = 0;                        // the weights of all categories add up to 100
};

struct StilAnalyse {
  std::size_t woerter = 0;
  std::size_t saetze = 0;  // sentences of at least two words
  std::vector<std::size_t> satzlaengen;
  float mittlere_satzlaenge = 0;
  float anteil_kurze_saetze = 0;  // at most 8 words
  float anteil_lange_saetze = 0;  // at least 25 words
  std::vector<std::pair<std::string, std::size_t>> satzanfaenge;
  std::vector<Phrasenzahl> floskeln;
  std::vector<StilKategorie> kategorien;
  std::uint8_t gesamtwert = 0;
  std::uint8_t note = 0;  // 0: too little text to rate
};

// Rates the running text of a chapter (Markdown, heading included); code, headings, lists,
// tables and image lines do not count.
StilAnalyse stil_analyse(std::string_view kapiteltext);

// The grade for an overall score.
std::uint8_t note_aus_gesamtwert(std::uint8_t gesamtwert);

}  // namespace kern
