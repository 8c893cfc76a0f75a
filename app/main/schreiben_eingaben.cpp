/*
 * Derives two things from the application state: the marking settings of the chapter editor and
 * the colours of the chapter cards. markierer_einstellungen hashes its inputs and hands out the
 * cached settings while the hash stays the same. kapitel_farben fetches each chapter's analysis
 * through a cache checked by a hash of the text, and stilfarbe turns the worst rating of the
 * active helpers into a colour. Both caches are written although the state comes in as const, so
 * calls on the same state must not overlap.
 */
#include "app/main/schreiben_eingaben.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "kern/markdown/format.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/text/siphash.hpp"
#include "kern/typstquelle/prosa.hpp"

namespace app {

namespace {

// FNV-1a over the inputs; texts carry their length so that neighbours cannot run together.
class Schluessel {
 public:
  // Hashes the number's bytes as they lie in memory, so keys are meant for comparison within the
  // running program, not for storage.
  void zahl(std::uint64_t z) { bytes(&z, sizeof z); }
  void text(std::string_view t) {
    // With the length first, "ab" followed by "c" gives other bytes than "a" followed by "bc".
    zahl(t.size());
    bytes(t.data(), t.size());
  }
  std::uint64_t wert() const { return h_; }

 private:
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
  }
  std::uint64_t h_ = 14695981039346656037ull;
};

// Walks the fixed helper table instead of the configured list: the indexes come out ascending and
// without duplicates, and unknown names drop out. The order in the configuration therefore doesn't
// affect the key.
std::vector<std::uint8_t> aktive_helfer(const std::vector<std::string>& an) {
  std::vector<std::uint8_t> aktiv;
  for (std::uint8_t i = 0; i < STILHELFER_SCHLUESSEL.size(); ++i)
    if (std::ranges::find(an, STILHELFER_SCHLUESSEL[i]) != an.end()) aktiv.push_back(i);
  return aktiv;
}

bool typst_kapitel(const Anwendung& a) {
  const kern::Kapitel* k = kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel);
  return k && kern::ist_typst(k->datei);
}

std::uint64_t schluessel(const Rechtschreibpruefer* pruefer, const Woertermenge& woerter,
                         const std::vector<Befundbereich>& befunde, bool hell, bool typst,
                         const std::vector<std::uint8_t>& helfer) {
  Schluessel s;
  // The checker counts by its address, so another checker object, or none while spelling is off,
  // leads to another key.
  s.zahl(reinterpret_cast<std::uintptr_t>(pruefer));
  std::vector<std::string_view> sortiert(woerter.begin(), woerter.end());
  // Sorting makes the key depend on which words the set holds, not on the order in which it yields
  // them.
  std::ranges::sort(sortiert);
  s.zahl(sortiert.size());
  for (std::string_view w : sortiert) s.text(w);
  s.zahl(befunde.size());
  for (const Befundbereich& b : befunde)
    for (std::size_t z : {b.erste_zeile, b.start, b.letzte_zeile, b.ende}) s.zahl(z);
  s.zahl(hell);
  s.zahl(typst);
  s.zahl(helfer.size());
  for (std::uint8_t h : helfer) s.zahl(h);
  return s.wert();
}

// The categories the helpers read, by helper index; the long-sentence helper reads the share of
// long sentences instead.
constexpr std::string_view helfer_kategorie[] = {"Gedankenstriche", "Füllformeln", "Verbindungswörter", "", "Dreierreihen"};
constexpr std::uint8_t lange_saetze = 3;

std::optional<float> helferwertung(const kern::StilAnalyse& analyse, std::uint8_t helfer) {
  // Up to a share of 0.1 the rating is 1, from 0.3 on it is 0, and linear between: 0.2 gives 1 -
  // 0.1 / 0.2 = 0.5.
  if (helfer == lange_saetze) return 1 - std::clamp((analyse.anteil_lange_saetze - 0.1f) / 0.2f, 0.0f, 1.0f);
  if (helfer >= std::size(helfer_kategorie)) return std::nullopt;
  for (const kern::StilKategorie& k : analyse.kategorien)
    if (k.name == helfer_kategorie[helfer]) return k.bewertung;
  return std::nullopt;
}

// Expects v from 0 to 1. The halves meet at 0.5 in (240, 196, 50), between (222, 70, 70) at 0 and
// (72, 178, 96) at 1; v = 0.25 gives (231, 133, 60).
oberflaeche::Farbe verlauf(float v) {
  const auto farbe = [](float r, float g, float b) { return oberflaeche::Farbe{r / 255, g / 255, b / 255, 1}; };
  if (v < 0.5f) {
    const float t = 2 * v;
    return farbe(222 + 18 * t, 70 + 126 * t, 70 - 20 * t);
  }
  const float t = 2 * (v - 0.5f);
  return farbe(240 - 168 * t, 196 - 18 * t, 50 + 46 * t);
}

// The result refers into the cache and holds until this chapter is analysed anew. For Typst only
// the prose is analysed, but the hash covers the whole source.
const kern::StilAnalyse& analyse_von(const Anwendung& a, const kern::Kapitel& k) {
  const std::uint64_t hash = kern::siphash13(k.text);
  auto& eintrag = a.kapitel_stil_cache[k.id];
  // A new entry has no analysis yet, so the pointer is tested as well as the hash.
  if (!eintrag.second || eintrag.first != hash) {
    auto analyse = kern::kapitel_ist_typst(k) ? kern::stil_analyse(kern::typst_prosa(k.text)) : kern::stil_analyse(k.text);
    eintrag = {hash, std::make_shared<const kern::StilAnalyse>(std::move(analyse))};
  }
  return *eintrag.second;
}

}  // namespace

std::optional<oberflaeche::Farbe> stilfarbe(const kern::StilAnalyse& analyse, const std::vector<std::uint8_t>& helfer) {
  if (analyse.note == 0) return std::nullopt;
  std::optional<float> v;
  // The lowest rating wins: 0.9 and 0.4 give 0.4. NaN is skipped, because as the first value it
  // would win every later std::min.
  for (std::uint8_t h : helfer)
    if (const auto w = helferwertung(analyse, h); w && !std::isnan(*w)) v = v ? std::min(*v, *w) : *w;
  if (!v) return std::nullopt;
  return verlauf(std::clamp(*v, 0.0f, 1.0f));
}

std::map<std::string, oberflaeche::Farbe> kapitel_farben(const Anwendung& a) {
  std::map<std::string, oberflaeche::Farbe> farben;
  const std::vector<std::uint8_t> helfer = aktive_helfer(a.konfig.stilhelfer);
  const auto& teile = a.band.offenes_buch.teile;
  // Without this return, front() below would be called on an empty list of parts.
  if (helfer.empty() || teile.empty()) return farben;
  const auto teil = std::ranges::find(teile, a.navigation.aktueller_teil, &kern::Teil::id);
  for (const kern::Kapitel& k : (teil == teile.end() ? teile.front() : *teil).kapitel)
    if (const auto f = stilfarbe(analyse_von(a, k), helfer)) farben.emplace(k.id, *f);
  return farben;
}

MarkiererEinstellungen markierer_einstellungen(const Anwendung& a) {
  std::shared_ptr<Rechtschreibpruefer> pruefer = a.konfig.rechtschreibung ? a.korrektur.rechtschreibpruefer : nullptr;
  auto woerter = std::make_shared<Woertermenge>(a.sprache.ausnahmen.woerter.begin(), a.sprache.ausnahmen.woerter.end());
  woerter->insert(a.korrektur.ignorierte_woerter.begin(), a.korrektur.ignorierte_woerter.end());
  auto befunde = std::make_shared<std::vector<Befundbereich>>();
  for (const kern::Sprachhinweis& h : a.sprache.sprachbefunde)
    befunde->push_back({h.von_zeile, h.von_spalte, h.bis_zeile, h.bis_spalte});
  auto helfer = std::make_shared<std::vector<std::uint8_t>>(aktive_helfer(a.konfig.stilhelfer));
  const bool typst = typst_kapitel(a);
  // Taken before the moves below empty the pointers. Whatever else comes to influence the marks
  // must enter this key, or the editor keeps marks made under old inputs.
  const std::uint64_t stand = schluessel(pruefer.get(), *woerter, *befunde, a.konfig.hell, typst, *helfer);
  // The copy shares its pointers with the cache, so the editor meets the same mark stores again.
  if (a.markierer_cache && a.markierer_cache->stand == stand) return *a.markierer_cache;
  MarkiererEinstellungen neu{.eigene_woerter = std::move(woerter),
                             .befunde = std::move(befunde),
                             .marken = std::make_shared<ZeilenMarken>(),
                             .stil_arten = std::move(helfer),
                             .stil_marken = std::make_shared<StilMarken>(),
                             .stand = stand,
                             .pruefer = std::move(pruefer),
                             .typst = typst};
  a.markierer_cache = neu;
  return neu;
}

}  // namespace app
