/*
 * Picks the stretch of text to rephrase: absatz_bereich cuts out the paragraph around a byte
 * range, satzgrenzen lists the sentence ends in it, and the result runs from the last end before
 * the range to the first one after it. The other functions translate between byte offsets and
 * zero-based lines and columns, and check a range. Positions and columns count UTF-8 bytes, not
 * characters.
 */
#include "app/ki/absatz.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "kern/text/unicode.hpp"

namespace app {

namespace {

bool schliessendes_zeichen(char32_t c) {
  switch (c) {
    case U'"': case U')': case U'*': case U'_':
    case 0x00AB: case 0x00BB: case 0x201C: case 0x201D: case 0x2039: case 0x203A: return true;
    default: return false;
  }
}

// Compared in lower case and without the full stop, so a new entry must be written that way to
// match.
constexpr std::array<std::string_view, 16> ABKUERZUNGEN{"ca",  "nr",  "dr",   "bzw",  "vgl",  "abb",  "ggf",  "etc",
                                                       "usw", "sog", "max",  "min",  "bspw", "evtl", "inkl", "bzgl"};

// The word before a full stop at `punkt` decides whether it ends a sentence.
bool punkt_beendet_satz(std::string_view absatz, std::size_t punkt) {
  std::size_t anfang = punkt, zeichen = 0;
  while (anfang > 0) {
    const auto z = kern::zeichen_davor(absatz, anfang);
    if (!kern::ist_alphanumerisch(z.wert)) break;
    anfang -= z.laenge;
    ++zeichen;
  }
  // No word or a single character before the stop: the dots of "z. B." end no sentence, nor does
  // the last dot of "...".
  if (zeichen < 2) return false;
  const std::string_view wort = absatz.substr(anfang, punkt - anfang);
  if (std::ranges::all_of(wort, [](char c) { return c >= '0' && c <= '9'; })) return false;
  const std::string klein = kern::klein(wort);
  return std::ranges::find(ABKUERZUNGEN, klein) == ABKUERZUNGEN.end();
}

// The positions right after each sentence end, relative to the paragraph.
std::vector<std::size_t> satzgrenzen(std::string_view absatz) {
  std::vector<std::size_t> grenzen;
  for (std::size_t i = 0; i < absatz.size();) {
    const auto z = kern::zeichen_lesen(absatz, i);
    i += z.laenge;
    if (z.wert != U'.' && z.wert != U'!' && z.wert != U'?') continue;
    std::size_t j = i;
    while (j < absatz.size()) {
      const auto n = kern::zeichen_lesen(absatz, j);
      if (!schliessendes_zeichen(n.wert)) break;
      j += n.laenge;
    }
    // Without white space or the paragraph's end behind it the mark is passed over: of "?!" just
    // the second one makes a boundary.
    if (j < absatz.size() && !kern::ist_leerraum(kern::zeichen_lesen(absatz, j).wert)) continue;
    if (z.wert == U'.' && !punkt_beendet_satz(absatz, i - 1)) continue;
    grenzen.push_back(j);
  }
  return grenzen;
}

}  // namespace

Bytebereich absatz_bereich(std::string_view text, std::size_t von, std::size_t bis) {
  std::size_t anfang = 0;
  // Searching from von - 2 finds a blank line that ends at or before von; a later one would make
  // von - anfang wrap around.
  if (von >= 2) {
    if (const auto k = text.rfind("\n\n", von - 2); k != std::string_view::npos) anfang = k + 2;
  }
  std::size_t ende = text.find("\n\n", bis);
  if (ende == std::string_view::npos) ende = text.size();
  const std::string_view absatz = text.substr(anfang, ende - anfang);
  const std::size_t start = von - anfang, schluss = bis - anfang;
  // In "Eins. Zwei." the boundaries are 5 and 11. A cursor at 7 gives a = 5 and b = 11, trimmed to
  // 6..11; a cursor at 5 gives a = b = 5, the empty range.
  std::size_t a = 0;
  std::optional<std::size_t> b;
  for (const std::size_t g : satzgrenzen(absatz)) {
    if (g <= start) a = g;
    if (!b && g >= schluss) b = g;
  }
  const std::string_view stueck = absatz.substr(a, b.value_or(absatz.size()) - a);
  const std::string_view getrimmt = kern::trimmen(stueck);
  if (getrimmt.empty()) return {anfang + a, anfang + a};
  const std::size_t vorne = static_cast<std::size_t>(getrimmt.data() - stueck.data());
  return {anfang + a + vorne, anfang + a + vorne + getrimmt.size()};
}

std::pair<std::size_t, std::size_t> zeile_spalte(std::string_view text, std::size_t position) {
  const std::string_view davor = text.substr(0, std::min(position, text.size()));
  const auto zeile = static_cast<std::size_t>(std::ranges::count(davor, '\n'));
  const auto letzte = davor.rfind('\n');
  return {zeile, letzte == std::string_view::npos ? position : position - letzte - 1};
}

std::size_t zeile_spalte_zu_byte(std::string_view text, std::size_t zeile, std::size_t spalte) {
  std::size_t anfang = 0;
  for (std::size_t i = 0; i < zeile; ++i) {
    const auto ende = text.find('\n', anfang);
    if (ende == std::string_view::npos) return text.size();
    anfang = ende + 1;
  }
  auto zeilenende = text.find('\n', anfang);
  if (zeilenende == std::string_view::npos) zeilenende = text.size();
  return std::min(anfang + spalte, zeilenende);
}

bool gueltiger_bereich(std::string_view text, std::size_t von, std::size_t bis) {
  const auto grenze = [&](std::size_t p) {
    return p == text.size() || (static_cast<unsigned char>(text[p]) & 0xC0) != 0x80;
  };
  // The length is checked before grenze runs, because grenze reads text[p] for a p below the end.
  return von <= bis && bis <= text.size() && grenze(von) && grenze(bis);
}

}  // namespace app
