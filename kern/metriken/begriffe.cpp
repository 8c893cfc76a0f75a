/*
 * Counts given terms as whole words outside fenced code. begriffe_zaehlen has the text prepared
 * once by begriffstext and searches that for each term. Whoever calls begriff_zaehlen directly
 * must pass text prepared the same way, since only the term is lower-cased there.
 */
#include "kern/metriken/begriffe.hpp"

#include <algorithm>

#include "kern/markdown/code.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace {

// Both neighbours are decoded as whole characters, as they may take several bytes; the edges of
// the text count as free.
bool steht_frei(std::string_view text, std::size_t anfang, std::size_t ende) {
  if (anfang > 0 && ist_alphanumerisch(zeichen_davor(text, anfang).wert)) return false;
  return ende >= text.size() || !ist_alphanumerisch(zeichen_lesen(text, ende).wert);
}

}  // namespace

std::string begriffstext(std::string_view text) {
  std::string verbunden;
  // A flag is needed because verbunden is still empty after a blank first line, whose line feed
  // would otherwise be lost.
  bool erste = true;
  for (const Textzeile& zeile : zeilen_codestatus(text)) {
    if (zeile.im_code) continue;
    if (!erste) verbunden += '\n';
    verbunden += zeile.text;
    erste = false;
  }
  return klein(verbunden);
}

std::uint64_t begriff_zaehlen(std::string_view begriffstext, std::string_view begriff) {
  const std::string gesucht = klein(begriff);
  // An empty term would be found everywhere without moving on; it counts nothing.
  if (gesucht.empty()) return 0;
  std::uint64_t anzahl = 0;
  // Moves on by the term's full length even when the hit was not free.
  for (std::size_t pos = begriffstext.find(gesucht); pos != std::string_view::npos; pos = begriffstext.find(gesucht, pos + gesucht.size()))
    if (steht_frei(begriffstext, pos, pos + gesucht.size())) ++anzahl;
  return anzahl;
}

std::vector<std::pair<std::string, std::uint64_t>> begriffe_zaehlen(std::string_view text, std::span<const std::string_view> begriffe) {
  const std::string vorbereitet = begriffstext(text);
  std::vector<std::pair<std::string, std::uint64_t>> zahlen;
  for (std::string_view begriff : begriffe)
    if (const std::uint64_t n = begriff_zaehlen(vorbereitet, begriff); n > 0) zahlen.emplace_back(klein(begriff), n);
  // The second key makes the order of equal counts independent of the order the terms were given
  // in.
  std::sort(zahlen.begin(), zahlen.end(), [](const auto& a, const auto& b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
  return zahlen;
}

}  // namespace kern
