#pragma once
// Sentences, words, syllables and the German Flesch readability (after Amstad) of a text.
#include <cstdint>
#include <optional>
#include <string_view>

#include "kern/text/unicode.hpp"

namespace kern {

enum class Einstufung { SehrLeicht, SehrGut, Mittelschwer, Schwer, SehrSchwer };

struct Textmetriken {
  std::uint64_t woerter = 0;
  std::uint64_t saetze = 0;    // pieces ended by a line end or a terminator, words or not
  std::uint64_t silben = 0;
  std::uint64_t kurz = 0;      // fewer than 13 words
  std::uint64_t mittel = 0;    // 13 to 24
  std::uint64_t lang = 0;      // 25 to 35
  std::uint64_t bandwurm = 0;  // 36 and more
  float satzlaenge = 0;
  float silben_je_wort = 0;
  float lesbarkeit = 0;  // 0..100
  std::optional<Einstufung> stufe;  // absent for a text without words

  bool operator==(const Textmetriken&) const = default;
};

// Headings and fenced code (the chapter reader's fences) are skipped; every line end and every ".", "!", "?"
// ends a sentence.
Textmetriken textmetriken(std::string_view text);

// The counts of one chapter's text (the derived figures left 0); the counts of chapters add up,
// each read from outside fenced code as the chapters are split.
Textmetriken textzahlen(std::string_view text);
void textzahlen_addieren(Textmetriken& summe, const Textmetriken& teil);
// The figures of a text from its counts.
Textmetriken textmetriken_aus(Textmetriken zahlen);

Einstufung einstufung(float lesbarkeit);

// The label the statistics page shows beside a rating; "–" for none.
std::string_view einstufung_text(std::optional<Einstufung> stufe);

// Calls f with each word of the sentence: the pieces between runs of white space, cut of
// everything but letters and digits at both ends; pieces left empty are no words.
template <typename F>
void satzwoerter(std::string_view satz, F&& f) {
  woerter_durchlaufen(satz, [&](std::string_view teil) {
    std::size_t anfang = 0, ende = teil.size();
    while (anfang < ende) {
      Zeichen z = zeichen_lesen(teil, anfang);
      if (ist_alphanumerisch(z.wert)) break;
      anfang += z.laenge;
    }
    while (ende > anfang) {
      Zeichen z = zeichen_davor(teil, ende);
      if (ist_alphanumerisch(z.wert)) break;
      ende -= z.laenge;
    }
    if (ende > anfang) f(teil.substr(anfang, ende - anfang));
  });
}

// Runs of vowels (a, e, i, o, u, y, ä, ö, ü) in the lower-cased word; at least 1.
std::uint64_t silben_zaehlen(std::string_view wort);

}  // namespace kern
