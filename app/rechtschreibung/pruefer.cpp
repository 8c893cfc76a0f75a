/*
 * Decides whether a word is spelled correctly and offers replacements. A word is held against the
 * caller's own words, the technical words, the cached or fresh Hunspell verdict and at last, if it
 * has hyphens, its parts are sent down the same path. Suggestions come from the same Hunspell
 * instance under the same lock, and the first one per word is cached too. Code that needs both the
 * verdict lock and the engine lock takes the verdict lock first.
 */
#include "app/rechtschreibung/pruefer.hpp"

#include <hunspell.hxx>

#include <algorithm>
#include <cstdint>

#include "kern/text/unicode.hpp"

namespace app {

// Entries must be lower case, not empty and at most 11 bytes long, because lookups compare
// lower-cased words and the length table reads each entry's first byte. The array size has to
// match the entries: a missing one would leave an empty view.
const std::array<std::string_view, 80> fachwoerter_liste = {
    "rust",      "cargo",     "rustup",    "rustc",       "crate",     "crates",   "trait",    "traits",
    "closure",   "closures",  "borrow",    "checker",     "enum",      "enums",    "struct",   "structs",
    "iterator",  "iteratoren", "lifetime", "lifetimes",   "compiler",  "typst",    "pandoc",   "tokio",
    "async",     "await",     "mutex",     "slice",       "slices",    "refactoring", "debugging", "debugger",
    "github",    "markdown",  "epub",      "pdf",         "tolino",    "kindle",   "ownership", "match",
    "matching",  "pattern",   "patterns",  "generics",    "boxed",     "dioxus",   "wasm",     "toml",
    "json",      "yaml",      "api",       "cli",         "gui",       "ide",      "bool",     "string",
    "strings",   "vec",       "option",    "result",      "unwrap",    "tuple",    "tupel",    "feature",
    "features",  "workspace", "release",   "debug",       "build",     "builds",   "linux",    "macos",
    "windows",   "terminal",  "shell",     "bash",        "flutter",   "dart",     "widget",   "widgets",
};

namespace {

// The limits are tested before an insert, and a cache above its limit is emptied whole, so this
// one can reach 200,001 entries before it starts afresh.
constexpr std::size_t pruef_cache_grenze = 200'000;
constexpr std::size_t vorschlag_cache_grenze = 20'000;
constexpr std::size_t vorschlag_laenge_grenze = 360;
constexpr std::size_t vorschlag_anzahl = 6;

bool ist_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Full Unicode lower-casing; for ASCII words, the common case, without ICU.
std::string klein_schreiben(std::string_view wort) {
  if (!ist_ascii(wort)) return kern::klein(wort);
  std::string klein(wort);
  for (char& c : klein) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return klein;
}

// The longest technical word has 11 bytes; lower-casing shrinks a word by at most a third
// (the Kelvin sign becomes "k"), so longer words cannot be technical words.
constexpr std::size_t fachwort_hoechstlaenge = 11;

// Which first bytes and lengths occur in the table: most words are ruled out by one lookup.
const std::array<std::uint16_t, 256>& fachwort_laengen() {
  static const std::array<std::uint16_t, 256> tabelle = [] {
    std::array<std::uint16_t, 256> t{};
    // Bit n of a slot stands for length n: "rust" sets bit 4 in the slot of 'r'. Sixteen bits
    // suffice for lengths up to 11.
    for (std::string_view eintrag : fachwoerter_liste) t[static_cast<unsigned char>(eintrag[0])] |= 1u << eintrag.size();
    return t;
  }();
  return tabelle;
}

bool ist_fachwort(std::string_view klein) {
  if (klein.empty() || klein.size() > fachwort_hoechstlaenge) return false;
  // For 'r' the lengths 4, 5, 6, 7 and 11 occur, so "rot" is refused here without a walk through
  // the list.
  if (!(fachwort_laengen()[static_cast<unsigned char>(klein[0])] & (1u << klein.size()))) return false;
  return std::any_of(fachwoerter_liste.begin(), fachwoerter_liste.end(), [&](std::string_view eintrag) {
    return eintrag.size() == klein.size() && eintrag[0] == klein[0] && eintrag == klein;
  });
}

bool eigen_oder_fachwort(std::string_view wort, const Woertermenge& eigene) {
  // The spelling as written is tried first and the lower-cased one further down, so the own word
  // "haus" also covers "Haus", but "Haus" doesn't cover "haus".
  if (!eigene.empty() && eigene.find(wort) != eigene.end()) return true;
  if (eigene.empty()) {
    // Without own words only the technical words are left, which spares most lower-casing.
    if (ist_ascii(wort)) {
      if (wort.size() > fachwort_hoechstlaenge) return false;
      char klein[fachwort_hoechstlaenge];
      for (std::size_t i = 0; i < wort.size(); ++i) {
        klein[i] = wort[i] >= 'A' && wort[i] <= 'Z' ? static_cast<char>(wort[i] - 'A' + 'a') : wort[i];
      }
      return ist_fachwort(std::string_view(klein, wort.size()));
    }
    if (wort.size() > 3 * fachwort_hoechstlaenge) return false;
  }
  std::string klein = klein_schreiben(wort);
  if (!eigene.empty() && eigene.find(klein) != eigene.end()) return true;
  return ist_fachwort(klein);
}

// The dictionary's verdict on the whole word, asked once per spelling.
bool woerterbuch_kennt(Rechtschreibpruefer& p, std::string_view wort) {
  // The lock stays held while Hunspell works, so two threads asking for the same new word don't
  // both run the check.
  std::lock_guard sperre(p.pruef_sperre);
  if (auto it = p.pruef_cache.find(wort); it != p.pruef_cache.end()) return it->second;
  bool bekannt;
  {
    std::lock_guard engine(p.woerterbuch_sperre);
    bekannt = p.woerterbuch->spell(std::string(wort));
  }
  if (p.pruef_cache.size() > pruef_cache_grenze) p.pruef_cache.clear();
  p.pruef_cache.emplace(std::string(wort), bekannt);
  return bekannt;
}

// A compound with hyphens passes when each part of two or more characters passes.
bool teile_pruefen(const std::shared_ptr<Rechtschreibpruefer>& pruefer, std::string_view wort,
                   const Woertermenge& eigene) {
  // This also ends the recursion, since a part cut at the hyphens contains none itself.
  if (wort.find('-') == std::string_view::npos) return false;
  std::size_t anfang = 0;
  while (true) {
    std::size_t strich = wort.find('-', anfang);
    std::string_view teil = wort.substr(anfang, strich == std::string_view::npos ? wort.npos : strich - anfang);
    // In "E-Mail" the part "E" is skipped and "Mail" is checked; empty parts from doubled hyphens
    // are skipped as well.
    if (kern::zeichen_zaehlen(teil) >= 2 && !wort_pruefen(pruefer, teil, eigene)) return false;
    if (strich == std::string_view::npos) return true;
    anfang = strich + 1;
  }
}

}  // namespace

Rechtschreibpruefer::Rechtschreibpruefer(std::string sprache, std::filesystem::path ordner,
                                         std::unique_ptr<Hunspell> woerterbuch)
    : sprache(std::move(sprache)), ordner(std::move(ordner)), woerterbuch(std::move(woerterbuch)) {}

// Defined here because destroying the unique_ptr needs the full Hunspell type, which the header
// only declares.
Rechtschreibpruefer::~Rechtschreibpruefer() = default;

bool wort_pruefen(const std::shared_ptr<Rechtschreibpruefer>& pruefer, std::string_view wort,
                  const Woertermenge& eigene) {
  if (eigen_oder_fachwort(wort, eigene)) return true;
  if (woerterbuch_kennt(*pruefer, wort)) return true;
  return teile_pruefen(pruefer, wort, eigene);
}

std::vector<std::string> vorschlaege(const std::shared_ptr<Rechtschreibpruefer>& pruefer, std::string_view wort) {
  if (wort.size() > vorschlag_laenge_grenze) return {};
  std::vector<std::string> liste;
  {
    std::lock_guard engine(pruefer->woerterbuch_sperre);
    liste = pruefer->woerterbuch->suggest(std::string(wort));
  }
  if (liste.size() > vorschlag_anzahl) liste.resize(vorschlag_anzahl);
  return liste;
}

std::optional<std::string> erster_vorschlag(const std::shared_ptr<Rechtschreibpruefer>& pruefer,
                                            std::string_view wort) {
  {
    std::lock_guard sperre(pruefer->vorschlag_sperre);
    if (auto it = pruefer->vorschlag_cache.find(wort); it != pruefer->vorschlag_cache.end()) return it->second;
  }
  // The cache lock is free during the search, so two threads may compute the same word; the later
  // one overwrites the entry.
  std::vector<std::string> liste = vorschlaege(pruefer, wort);
  std::optional<std::string> erster;
  if (!liste.empty()) erster = std::move(liste.front());
  std::lock_guard sperre(pruefer->vorschlag_sperre);
  if (pruefer->vorschlag_cache.size() > vorschlag_cache_grenze) pruefer->vorschlag_cache.clear();
  // An empty result is stored as well, so a word without suggestions isn't searched for again
  // while the entry lasts.
  pruefer->vorschlag_cache.insert_or_assign(std::string(wort), erster);
  return erster;
}

}  // namespace app
