/*
 * Rates the style of a chapter by measuring its running text. The text is first split once into
 * paragraphs, lower-case words and sentences, and all measures are taken from that split. Counts
 * are turned into rates so that chapters of different length compare, then gathered in a
 * Stilmasse, from which the categories, the overall score and the grade follow in that order.
 * Texts below the minimum size get their counts and sentence lengths but no rating.
 */
#include "kern/stil/analyse.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <cstdint>
#include <unordered_map>

#include "kern/stil/absaetze.hpp"
#include "kern/stil/dreierreihe.hpp"
#include "kern/stil/kategorien.hpp"
#include "kern/stil/saetze.hpp"
#include "kern/stil/woerter.hpp"
#include "kern/stil/wortlisten.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace {

constexpr std::size_t mindest_woerter = 150;
constexpr std::size_t mindest_saetze = 8;
// The window length in words for wortvielfalt; a share of distinct words falls as a text grows, so
// it is measured over equal lengths.
constexpr std::size_t fenster = 50;
constexpr std::string_view nicht_nur_sondern_auch = "nicht nur … sondern auch";

// Words that speak to the reader or of the writer, sorted for a binary search.
constexpr std::string_view stimmwoerter[] = {"dein",  "deine", "deinem", "deinen", "deiner", "dich",   "dir",    "du",
                                             "ich",   "mein",  "meine",  "meinem", "meinen", "meiner", "mich",   "mir",
                                             "uns",   "unser", "unsere", "unseren", "unserer", "wir"};
// The binary search in stimmmarker fails silently on an unsorted list, so a word added in the
// wrong place stops the build.
static_assert(std::ranges::is_sorted(stimmwoerter));

// What the measures rest on: the cleaned paragraphs, their words and the sentences that
// have at least two words.
struct Prosa {
  std::vector<std::string> absaetze;
  std::vector<std::size_t> absatzlaengen;
  std::vector<std::string> woerter;
  // Views into the strings of absaetze, which must stay unchanged while these are used; a copied
  // Prosa would still point into the original.
  std::vector<std::string_view> saetze;
  std::vector<std::size_t> satzlaengen;
};

Prosa prosa_zerlegen(std::string_view kapiteltext) {
  Prosa p;
  p.absaetze = fliesstext_absaetze(kapiteltext);
  for (const std::string& absatz : p.absaetze) {
    const std::size_t vorher = p.woerter.size();
    woerter_der_prosa(absatz, [&](std::string_view wort) { p.woerter.push_back(klein(wort)); });
    // The growth of the shared word list is this paragraph's length, so no second count is needed.
    p.absatzlaengen.push_back(p.woerter.size() - vorher);
    for (std::string_view satz : saetze_teilen(absatz)) {
      const std::size_t laenge = prosawoerter_zaehlen(satz);
      // Skips sentence and length together, so that both lists keep the same indices. The words
      // themselves are already in p.woerter and still count there.
      if (laenge < 2) continue;
      p.saetze.push_back(satz);
      p.satzlaengen.push_back(laenge);
    }
  }
  return p;
}

double mittelwert(const std::vector<std::size_t>& werte) {
  if (werte.empty()) return 0;
  return static_cast<double>(std::accumulate(werte.begin(), werte.end(), std::size_t{0})) / static_cast<double>(werte.size());
}

// Standard deviation (over n) divided by the mean; 0 for a mean of 0.
double streuung(const std::vector<std::size_t>& werte) {
  const double mittel = mittelwert(werte);
  if (mittel == 0) return 0;
  double summe = 0;
  for (std::size_t w : werte) summe += (static_cast<double>(w) - mittel) * (static_cast<double>(w) - mittel);
  // Dividing by the mean makes the value independent of the general length: lengths 4 and 12 have
  // mean 8 and deviation 4, which gives 0.5.
  return std::sqrt(summe / static_cast<double>(werte.size())) / mittel;
}

// Divides by the number of values, so the list must not be empty; stil_analyse calls it only after
// the minimum size is met.
double anteil(const std::vector<std::size_t>& werte, auto&& bedingung) {
  return static_cast<double>(std::count_if(werte.begin(), werte.end(), bedingung)) / static_cast<double>(werte.size());
}

std::vector<std::pair<std::string, std::size_t>> satzanfaenge_zaehlen(const std::vector<std::string_view>& saetze) {
  std::unordered_map<std::string, std::size_t> zahlen;
  for (std::string_view satz : saetze) ++zahlen[klein(erstes_prosawort(satz))];
  std::vector<std::pair<std::string, std::size_t>> liste(zahlen.begin(), zahlen.end());
  // Most frequent first, ties by the word itself; without the second key, equal counts would
  // follow the arbitrary order of the hash map.
  std::sort(liste.begin(), liste.end(), [](const auto& a, const auto& b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
  return liste;
}

std::size_t summe(const std::vector<Phrasenzahl>& zahlen) {
  std::size_t n = 0;
  for (const Phrasenzahl& z : zahlen) n += z.anzahl;
  return n;
}

// Counts sentences, not pairs: one sentence adds at most 1, and the first "nicht nur" must stand
// before the first "sondern auch".
std::size_t nicht_nur_saetze(const std::vector<std::string_view>& saetze) {
  std::size_t n = 0;
  for (std::string_view satz : saetze) {
    const std::string gesenkt = klein(satz);
    const std::size_t nicht_nur = gesenkt.find("nicht nur");
    const std::size_t sondern_auch = gesenkt.find("sondern auch");
    if (nicht_nur != std::string::npos && sondern_auch != std::string::npos && nicht_nur < sondern_auch) ++n;
  }
  return n;
}

double wortvielfalt(const std::vector<std::string>& woerter) {
  // Each word gets a number once; a window then counts its distinct numbers by marking each
  // with the window's index, without hashing a word again.
  std::unordered_map<std::string_view, std::size_t> nummern;
  std::vector<std::size_t> nummer_von;
  nummer_von.reserve(woerter.size());
  // A repeated word keeps the number of its first occurrence, because emplace does not overwrite:
  // "das haus das" becomes 0, 1, 0. The keys are views into woerter.
  for (const std::string& wort : woerter) nummer_von.push_back(nummern.emplace(wort, nummern.size()).first->second);
  // SIZE_MAX equals no window index, so each number starts as not yet seen.
  std::vector<std::size_t> zuletzt_in(nummern.size(), SIZE_MAX);
  double summe = 0;
  std::size_t fenster_anzahl = 0;
  // Windows overlap, starting every 10 words, and only full ones count: 150 words give 11 windows,
  // starting at 0 to 100.
  for (std::size_t anfang = 0; anfang + fenster <= woerter.size(); anfang += 10, ++fenster_anzahl) {
    std::size_t verschieden = 0;
    for (std::size_t i = anfang; i < anfang + fenster; ++i) {
      if (zuletzt_in[nummer_von[i]] == fenster_anzahl) continue;
      zuletzt_in[nummer_von[i]] = fenster_anzahl;
      ++verschieden;
    }
    summe += static_cast<double>(verschieden) / fenster;
  }
  return fenster_anzahl == 0 ? 0 : summe / static_cast<double>(fenster_anzahl);
}

// Counts occurrences that do not overlap; teil must not be empty, or the search would never
// advance.
std::size_t vorkommen(std::string_view text, std::string_view teil) {
  std::size_t n = 0;
  for (std::size_t pos = text.find(teil); pos != std::string_view::npos; pos = text.find(teil, pos + teil.size())) ++n;
  return n;
}

// Adds up signs of a personal voice: 1 for each marker word, question mark and exclamation mark,
// 1.5 for each passage of speech.
double stimmmarker(const Prosa& p) {
  double marker = 0;
  for (const std::string& wort : p.woerter) {
    // Every marker word begins with d, i, m, u or w; most words are turned away by that.
    if (wort.size() < 2 || wort.size() > 7 || std::string_view("dimuw").find(wort[0]) == std::string_view::npos) continue;
    if (std::binary_search(std::begin(stimmwoerter), std::end(stimmwoerter), std::string_view(wort))) ++marker;
  }
  for (const std::string& absatz : p.absaetze) {
    marker += static_cast<double>(std::count(absatz.begin(), absatz.end(), '?') + std::count(absatz.begin(), absatz.end(), '!'));
    // The first two marks are counted singly, but a straight quote both opens and closes, so two
    // make one passage and an odd one left in a paragraph is dropped.
    const auto rede = vorkommen(absatz, "„") + vorkommen(absatz, "»") + static_cast<std::size_t>(std::count(absatz.begin(), absatz.end(), '"')) / 2;
    marker += 1.5 * static_cast<double>(rede);
  }
  return marker;
}

std::size_t gedankenstriche(const Prosa& p) {
  std::size_t n = 0;
  // The shorter dash counts only between spaces, which leaves out ranges such as 10–12.
  for (const std::string& absatz : p.absaetze) n += vorkommen(absatz, "—") + vorkommen(absatz, " – ");
  return n;
}

}  // namespace

// Each limit belongs to the better grade: 70 gives 1, 69 gives 2. Grade 0 never comes from here;
// it is the default that too short a text keeps.
std::uint8_t note_aus_gesamtwert(std::uint8_t gesamtwert) {
  if (gesamtwert >= 70) return 1;
  if (gesamtwert >= 52) return 2;
  if (gesamtwert >= 36) return 3;
  return 4;
}

StilAnalyse stil_analyse(std::string_view kapiteltext) {
  Prosa p = prosa_zerlegen(kapiteltext);
  StilAnalyse a;
  a.woerter = p.woerter.size();
  a.saetze = p.saetze.size();
  a.satzlaengen = p.satzlaengen;
  // Also guards the divisions and the front() below, which need at least one sentence and one
  // word.
  if (a.saetze < mindest_saetze || a.woerter < mindest_woerter) return a;

  const double n = static_cast<double>(a.saetze);
  const double je_tausend = 1000.0 / static_cast<double>(a.woerter);
  Stilmasse m;
  m.satzstreuung = streuung(p.satzlaengen);
  m.mittlere_satzlaenge = mittelwert(p.satzlaengen);
  a.mittlere_satzlaenge = static_cast<float>(m.mittlere_satzlaenge);
  a.anteil_kurze_saetze = static_cast<float>(anteil(p.satzlaengen, [](std::size_t l) { return l <= 8; }));
  a.anteil_lange_saetze = static_cast<float>(anteil(p.satzlaengen, [](std::size_t l) { return l >= 25; }));

  auto anfaenge = satzanfaenge_zaehlen(p.saetze);
  m.anfang_wort = anfaenge.front().first;
  m.anfang_anzahl = anfaenge.front().second;
  m.anfangsanteil = static_cast<double>(m.anfang_anzahl) / n;
  // Shortened only after the most frequent opening has been copied into m; the result keeps at
  // most five.
  anfaenge.resize(std::min<std::size_t>(anfaenge.size(), 5));
  a.satzanfaenge = std::move(anfaenge);

  std::string verbunden;
  for (const std::string& absatz : p.absaetze) {
    // The separator keeps the last word of a paragraph from running into the first of the next.
    if (!verbunden.empty()) verbunden += " \n ";
    verbunden += absatz;
  }
  const std::string gesenkt = klein(verbunden);
  a.floskeln = phrasen_zaehlen(gesenkt, fuellformeln_liste);
  if (const std::size_t paare = nicht_nur_saetze(p.saetze); paare > 0) {
    // Found per sentence rather than by the phrase list, so it is appended and the list sorted
    // again; this must happen before fuellrate sums the list.
    a.floskeln.push_back({std::string(nicht_nur_sondern_auch), paare});
    phrasen_sortieren(a.floskeln);
  }
  m.fuellrate = static_cast<double>(summe(a.floskeln)) * je_tausend;
  m.verbindungsrate = static_cast<double>(summe(phrasen_zaehlen(gesenkt, verbindungswoerter_liste))) * je_tausend;
  m.vielfalt = wortvielfalt(p.woerter);
  m.stimme = stimmmarker(p) * je_tausend;
  m.absatzstreuung = streuung(p.absatzlaengen);
  m.strichrate = static_cast<double>(gedankenstriche(p)) * je_tausend;
  // Counted per 100 sentences, unlike the rates per 1000 words above: 3 of 12 sentences give 25.
  m.reihenrate = static_cast<double>(std::count_if(p.saetze.begin(), p.saetze.end(), [](std::string_view s) { return dreierreihe(s); })) * 100.0 / n;

  a.kategorien = kategorien_bewerten(m);
  a.gesamtwert = gesamtwert_berechnen(a.kategorien);
  a.note = note_aus_gesamtwert(a.gesamtwert);
  return a;
}

}  // namespace kern
