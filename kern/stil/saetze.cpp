#include "kern/stil/saetze.hpp"

#include <algorithm>

#include "kern/stil/wortlisten.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace {

bool ist_satzzeichen(char32_t c) { return c == '.' || c == '!' || c == '?' || c == U'…'; }

bool kann_satz_beginnen(char32_t c) {
  return ist_grossbuchstabe(c) || ist_numerisch(c) || c == '"' || c == '(' || c == U'»' || c == U'“' || c == U'„';
}

// What follows the mark at i (of the given length) lets it end a sentence.
bool folge_passt(std::string_view text, std::size_t nach) {
  if (nach >= text.size()) return true;
  Zeichen z = zeichen_lesen(text, nach);
  if (!ist_leerraum(z.wert)) return false;
  std::size_t j = nach;
  while (j < text.size()) {
    z = zeichen_lesen(text, j);
    if (!ist_leerraum(z.wert)) return kann_satz_beginnen(z.wert);
    j += z.laenge;
  }
  return false;
}

std::string_view alphanumerisch_getrimmt(std::string_view wort) {
  std::size_t anfang = 0, ende = wort.size();
  while (anfang < ende) {
    Zeichen z = zeichen_lesen(wort, anfang);
    if (ist_alphanumerisch(z.wert)) break;
    anfang += z.laenge;
  }
  while (ende > anfang) {
    Zeichen z = zeichen_davor(wort, ende);
    if (ist_alphanumerisch(z.wert)) break;
    ende -= z.laenge;
  }
  return wort.substr(anfang, ende - anfang);
}

// A full stop after an initial, a single digit or a known abbreviation ends nothing.
bool punkt_endet_satz(std::string_view text, std::size_t start, std::size_t i) {
  std::size_t wortanfang = i;
  while (wortanfang > start) {
    Zeichen z = zeichen_davor(text, wortanfang);
    if (ist_leerraum(z.wert)) break;
    wortanfang -= z.laenge;
  }
  const std::string_view wort = alphanumerisch_getrimmt(text.substr(wortanfang, i - wortanfang));
  if (!wort.empty() && zeichen_lesen(wort, 0).laenge == wort.size()) return false;
  return std::find(abkuerzungen_liste.begin(), abkuerzungen_liste.end(), wort) == abkuerzungen_liste.end();
}

bool hat_alphanumerisches(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    Zeichen z = zeichen_lesen(text, i);
    if (ist_alphanumerisch(z.wert)) return true;
    i += z.laenge;
  }
  return false;
}

}  // namespace

std::vector<std::string_view> saetze_teilen(std::string_view text) {
  std::vector<std::string_view> saetze;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    const Zeichen z = zeichen_lesen(text, i);
    const std::size_t nach = i + z.laenge;
    if (ist_satzzeichen(z.wert) && folge_passt(text, nach) && (z.wert != '.' || punkt_endet_satz(text, start, i))) {
      const std::string_view satz = trimmen(text.substr(start, nach - start));
      if (!satz.empty()) saetze.push_back(satz);
      start = nach;
    }
    i = nach;
  }
  const std::string_view rest = trimmen(text.substr(start));
  if (hat_alphanumerisches(rest)) saetze.push_back(rest);
  return saetze;
}

std::vector<std::pair<std::size_t, std::size_t>> satzbereiche(std::string_view text) {
  // Every sentence is a view into the text, so its range is where the view lies: the same
  // place a search from the end of the previous sentence would find.
  std::vector<std::pair<std::size_t, std::size_t>> bereiche;
  for (std::string_view satz : saetze_teilen(text)) {
    const auto anfang = static_cast<std::size_t>(satz.data() - text.data());
    bereiche.emplace_back(anfang, anfang + satz.size());
  }
  return bereiche;
}

}  // namespace kern
