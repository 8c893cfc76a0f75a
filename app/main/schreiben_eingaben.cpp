#include "app/main/schreiben_eingaben.hpp"

#include <algorithm>
#include <cstring>

#include "kern/markdown/format.hpp"

namespace app {

namespace {

// FNV-1a over the inputs; texts carry their length so that neighbours cannot run together.
class Schluessel {
 public:
  void zahl(std::uint64_t z) { bytes(&z, sizeof z); }
  void text(std::string_view t) {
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
  s.zahl(reinterpret_cast<std::uintptr_t>(pruefer));
  std::vector<std::string_view> sortiert(woerter.begin(), woerter.end());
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

}  // namespace

MarkiererEinstellungen markierer_einstellungen(const Anwendung& a) {
  std::shared_ptr<Rechtschreibpruefer> pruefer = a.konfig.rechtschreibung ? a.korrektur.rechtschreibpruefer : nullptr;
  auto woerter = std::make_shared<Woertermenge>(a.sprache.ausnahmen.woerter.begin(), a.sprache.ausnahmen.woerter.end());
  woerter->insert(a.korrektur.ignorierte_woerter.begin(), a.korrektur.ignorierte_woerter.end());
  auto befunde = std::make_shared<std::vector<Befundbereich>>();
  for (const kern::Sprachhinweis& h : a.sprache.sprachbefunde)
    befunde->push_back({h.von_zeile, h.von_spalte, h.bis_zeile, h.bis_spalte});
  auto helfer = std::make_shared<std::vector<std::uint8_t>>(aktive_helfer(a.konfig.stilhelfer));
  const bool typst = typst_kapitel(a);
  const std::uint64_t stand = schluessel(pruefer.get(), *woerter, *befunde, a.konfig.hell, typst, *helfer);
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
