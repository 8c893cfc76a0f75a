/*
 * Measures how readable a text is in two steps: textzahlen gathers counts of words, sentences and
 * syllables line by line, and textmetriken_aus turns them into averages, a score and a grade.
 * Counts of several texts can be added up between the two steps. textzahlen_addieren sums the
 * counts only, so the derived values must be worked out after adding.
 */
#include "kern/metriken/textmetriken.hpp"

#include <algorithm>
#include <string>

#include "kern/markdown/code.hpp"

namespace kern {

namespace {

bool ist_vokal(char32_t c) {
  switch (c) {
    case 'a': case 'e': case 'i': case 'o': case 'u': case 'y': case U'ä': case U'ö': case U'ü': return true;
    default: return false;
  }
}

void satz_zaehlen(std::string_view satz, Textmetriken& m) {
  std::uint64_t woerter = 0;
  satzwoerter(satz, [&](std::string_view wort) {
    ++woerter;
    m.silben += silben_zaehlen(wort);
  });
  m.woerter += woerter;
  ++m.saetze;
  // The bands are up to 12 words, 13 to 24, 25 to 35, and 36 or more.
  if (woerter < 13) ++m.kurz;
  else if (woerter <= 24) ++m.mittel;
  else if (woerter <= 35) ++m.lang;
  else ++m.bandwurm;
}

// A sentence never spans two lines: the line end closes what is left.
void zeile_zaehlen(std::string_view zeile, Textmetriken& m) {
  std::size_t anfang = 0;
  for (std::size_t i = 0; i < zeile.size(); ++i) {
    const char c = zeile[i];
    if (c != '.' && c != '!' && c != '?') continue;
    // The mark stays with the sentence it ends: "Ja. Nein" gives "Ja." here and "Nein" as the rest
    // after the loop.
    const std::string_view satz = trimmen(zeile.substr(anfang, i + 1 - anfang));
    if (!satz.empty()) satz_zaehlen(satz, m);
    anfang = i + 1;
  }
  const std::string_view rest = trimmen(zeile.substr(anfang));
  if (!rest.empty()) satz_zaehlen(rest, m);
}

}  // namespace

// Counts runs of neighbouring vowels: "Häuser" has "äu" and "e", which makes 2. Lower-casing first
// lets ist_vokal do with small letters.
std::uint64_t silben_zaehlen(std::string_view wort) {
  const std::string gesenkt = klein(wort);
  std::uint64_t laeufe = 0;
  bool im_lauf = false;
  for (std::size_t i = 0; i < gesenkt.size();) {
    Zeichen z = zeichen_lesen(gesenkt, i);
    const bool vokal = ist_vokal(z.wert);
    if (vokal && !im_lauf) ++laeufe;
    im_lauf = vokal;
    i += z.laenge;
  }
  // A word without vowels, such as "pst", still has one syllable.
  return std::max<std::uint64_t>(laeufe, 1);
}

Einstufung einstufung(float lesbarkeit) {
  // The limits are tested from the top down and belong to the better grade: 65 is SehrGut, 64.9 is
  // Mittelschwer.
  if (lesbarkeit >= 80) return Einstufung::SehrLeicht;
  if (lesbarkeit >= 65) return Einstufung::SehrGut;
  if (lesbarkeit >= 50) return Einstufung::Mittelschwer;
  if (lesbarkeit >= 35) return Einstufung::Schwer;
  return Einstufung::SehrSchwer;
}

std::string_view einstufung_text(std::optional<Einstufung> stufe) {
  if (!stufe) return "–";
  switch (*stufe) {
    case Einstufung::SehrLeicht: return "Sehr leicht verständlich";
    case Einstufung::SehrGut: return "Sehr gut verständlich (Einsteiger-Ton)";
    case Einstufung::Mittelschwer: return "Mittelschwer";
    case Einstufung::Schwer: return "Schwer (Fachchinesisch)";
    case Einstufung::SehrSchwer: return "Sehr schwer (Verschachtelt)";
  }
  return "–";
}

Textmetriken textzahlen(std::string_view text) {
  Textmetriken zahlen;
  zeilen_mit_codestatus(text, [&](const Textzeile& zeile) {
    const std::string_view t = trimmen(zeile.text);
    // Trimming serves this test only, so an indented "#" line is left out too; zeile_zaehlen trims
    // each sentence itself.
    if (zeile.im_code || t.empty() || t.starts_with('#')) return;
    zeile_zaehlen(zeile.text, zahlen);
  });
  return zahlen;
}

void textzahlen_addieren(Textmetriken& summe, const Textmetriken& teil) {
  summe.woerter += teil.woerter;
  summe.saetze += teil.saetze;
  summe.silben += teil.silben;
  summe.kurz += teil.kurz;
  summe.mittel += teil.mittel;
  summe.lang += teil.lang;
  summe.bandwurm += teil.bandwurm;
}

Textmetriken textmetriken_aus(Textmetriken m) {
  // Keeps both divisions below from dividing by zero: satz_zaehlen adds a sentence whenever it
  // adds words, so counts from textzahlen with words also have sentences.
  if (m.woerter == 0) return {};
  m.satzlaenge = static_cast<float>(m.woerter) / static_cast<float>(m.saetze);
  m.silben_je_wort = static_cast<float>(m.silben) / static_cast<float>(m.woerter);
  // 100 words in 10 sentences with 170 syllables give 180 - 10 - 1.7 * 58.5 = 70.55, which is
  // SehrGut. Very long sentences or words would fall below 0 and are held there.
  m.lesbarkeit = std::clamp((180.0f - m.satzlaenge) + (m.silben_je_wort * -58.5f), 0.0f, 100.0f);
  m.stufe = einstufung(m.lesbarkeit);
  return m;
}

Textmetriken textmetriken(std::string_view text) { return textmetriken_aus(textzahlen(text)); }

}  // namespace kern
