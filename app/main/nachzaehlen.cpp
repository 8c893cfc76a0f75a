#include "app/main/nachzaehlen.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "kern/markdown/kapitel.hpp"
#include "kern/text/unicode.hpp"

namespace app {

namespace {

struct Gezaehlt {
  std::string text;
  Zaehlstand zahlen;
  std::size_t kapitel_woerter = 0;  // words as the chapter counts them, for a Typst chapter
};

// One store per thread: views are built on the window thread, tests may build them elsewhere.
// The store is bounded: opening many volumes in one run only ever drops counts.
std::unordered_map<std::string, Gezaehlt>& speicher() {
  thread_local std::unordered_map<std::string, Gezaehlt> s;
  if (s.size() > 4096) s.clear();
  return s;
}

Zaehlstand zaehlen(std::string_view text) {
  Zaehlstand z;
  z.woerter = kern::woerter_zaehlen(text);
  for (std::size_t i = 0; i < text.size();) {
    const kern::Zeichen c = kern::zeichen_lesen(text, i);
    ++z.zeichen;
    if (!kern::ist_leerraum(c.wert)) ++z.zeichen_ohne_leerraum;
    i += c.laenge;
  }
  return z;
}

// Block by block with memcmp, then byte by byte in the first block that differs.
std::size_t gleicher_anfang(std::string_view a, std::string_view b) {
  constexpr std::size_t block = 4096;
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i + block <= n && std::memcmp(a.data() + i, b.data() + i, block) == 0) i += block;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

std::size_t gleiches_ende(std::string_view a, std::string_view b, std::size_t hoechstens) {
  constexpr std::size_t block = 4096;
  std::size_t i = 0;
  while (i + block <= hoechstens &&
         std::memcmp(a.data() + a.size() - i - block, b.data() + b.size() - i - block, block) == 0)
    i += block;
  while (i < hoechstens && a[a.size() - 1 - i] == b[b.size() - 1 - i]) ++i;
  return i;
}

// A line break is white space and a character of its own, so the figures of a text are the sums
// of those of its pieces cut at line breaks: only the lines between the equal start and the equal
// end of the old and the new text are counted again.
Zaehlstand nachzaehlen(std::string_view alt, const Zaehlstand& alt_zahlen, std::string_view neu) {
  const std::size_t anfang_gleich = gleicher_anfang(alt, neu);
  const std::size_t ende_gleich = gleiches_ende(alt, neu, std::min(alt.size(), neu.size()) - anfang_gleich);
  const std::size_t umbruch_davor = anfang_gleich == 0 ? std::string_view::npos : alt.rfind('\n', anfang_gleich - 1);
  const std::size_t von = umbruch_davor == std::string_view::npos ? 0 : umbruch_davor + 1;
  const std::size_t umbruch_danach = alt.find('\n', alt.size() - ende_gleich);
  const std::size_t rest = umbruch_danach == std::string_view::npos ? 0 : alt.size() - umbruch_danach;
  const Zaehlstand weg = zaehlen(alt.substr(von, alt.size() - rest - von));
  const Zaehlstand dazu = zaehlen(neu.substr(von, neu.size() - rest - von));
  return {alt_zahlen.woerter - weg.woerter + dazu.woerter, alt_zahlen.zeichen - weg.zeichen + dazu.zeichen,
          alt_zahlen.zeichen_ohne_leerraum - weg.zeichen_ohne_leerraum + dazu.zeichen_ohne_leerraum};
}

Gezaehlt& aufgefrischt(std::string_view name, std::string_view text, bool& geaendert) {
  auto [it, neu] = speicher().try_emplace(std::string(name));
  Gezaehlt& g = it->second;
  geaendert = neu || g.text != text;
  if (neu) g.zahlen = zaehlen(text);
  else if (geaendert) g.zahlen = nachzaehlen(g.text, g.zahlen, text);
  if (geaendert) g.text.assign(text);
  return g;
}

}  // namespace

Zaehlstand gezaehlt(std::string_view name, std::string_view text) {
  bool geaendert = false;
  return aufgefrischt(name, text, geaendert).zahlen;
}

Zaehlstand kapitel_gezaehlt(const kern::Kapitel& k) {
  const bool typst = kern::kapitel_ist_typst(k);
  bool geaendert = false;
  Gezaehlt& g = aufgefrischt(std::string(typst ? "typst:" : "md:") + k.id, k.text, geaendert);
  if (!typst) return g.zahlen;
  if (geaendert) g.kapitel_woerter = kern::kapitel_woerter(k);
  Zaehlstand z = g.zahlen;
  z.woerter = g.kapitel_woerter;
  return z;
}

}  // namespace app
