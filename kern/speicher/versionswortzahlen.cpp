/*
 * Gives every listed version of a part the word count of one chapter, reading a version file only
 * when no count is kept for its path, size, change time and chapter key. The counts live in a
 * Wortzahlvorrat owned by the caller. A listing rebuilds the table of its part, while counting
 * ahead fills a separate Wortzahlvorrat that is merged in afterwards. Both ways build the key with
 * Kapitelort::schluessel, so counts made by one are found by the other.
 */
#include "kern/speicher/versionswortzahlen.hpp"

#include <algorithm>

#include "kern/io/datei.hpp"
#include "kern/speicher/struktur.hpp"
#include "kern/speicher/versionskapitel.hpp"
#include "kern/text/unicode.hpp"

namespace kern {

namespace fs = std::filesystem;

namespace {

std::optional<std::uint64_t> wortzahl_im_gelesenen(Teil& gelesen, const Kapitelort& ort) {
  if (const Kapitel* kapitel = kapitel_im_gelesenen(gelesen, ort)) return woerter_zaehlen(kapitel->text);
  return std::nullopt;
}

std::optional<std::uint64_t> wortzahl_im_stand(const fs::path& pfad, const Kapitelort& ort) {
  const auto text = textdatei_lesen(pfad);
  if (!text) return std::nullopt;
  Teil gelesen = stand_lesen(*text, ort);
  return wortzahl_im_gelesenen(gelesen, ort);
}

// alt is the table of the previous listing, neu the one being built. An entry with unchanged size
// and time is moved across with its counts for other chapters too; otherwise the file starts with
// no counts.
std::optional<std::uint64_t> wortzahl_gemerkt(Wortzahlvorrat::Teilvorrat& alt, Wortzahlvorrat::Teilvorrat& neu,
                                              const GelisteterStand& g, const Kapitelort& ort, const std::string& schluessel) {
  Wortzahlvorrat::Datei datei{.groesse = g.stand.groesse, .zeit = g.dateizeit, .woerter = {}};
  if (auto it = alt.find(g.stand.pfad.native()); it != alt.end() && it->second.groesse == datei.groesse && it->second.zeit == datei.zeit)
    datei = std::move(it->second);
  // A result of none is stored like a number, so a version that lacks the chapter is not read
  // again either.
  auto [zahl, neu_gezaehlt] = datei.woerter.try_emplace(schluessel);
  if (neu_gezaehlt) zahl->second = wortzahl_im_stand(g.stand.pfad, ort);
  const std::optional<std::uint64_t> ergebnis = zahl->second;
  neu.emplace(g.stand.pfad.native(), std::move(datei));
  return ergebnis;
}

}  // namespace

std::vector<Stand> staende_eines_kapitels(const Buch& buch, std::string_view kapitel_id, Wortzahlvorrat& vorrat) {
  for (const Teil& teil : buch.teile) {
    if (std::ranges::none_of(teil.kapitel, [&](const Kapitel& k) { return k.id == kapitel_id; })) continue;
    const Kapitelort ort = kapitelort(buch, kapitel_id);
    const std::string schluessel = ort.schluessel();
    Wortzahlvorrat::Teilvorrat& alt = vorrat.teile[teil.datei];
    Wortzahlvorrat::Teilvorrat neu;
    std::vector<Stand> staende;
    for (GelisteterStand& g : gelistete_staende(buch, teil)) {
      g.stand.wortzahl = wortzahl_gemerkt(alt, neu, g, ort, schluessel);
      staende.push_back(std::move(g.stand));
    }
    // Files no longer listed were not moved into neu, so their counts are dropped here.
    alt = std::move(neu);
    return staende;
  }
  return {};
}

namespace {

// The chapters whose versions staende_eines_kapitels lists in this part: a chapter id that
// stands in two parts is looked for in the first.
std::vector<Kapitelort> orte_im_teil(const Buch& buch, const Teil& teil) {
  std::vector<Kapitelort> orte;
  for (const Kapitel& kapitel : teil.kapitel)
    if (teil_von_kapitel(buch, kapitel.id) == teil.id) orte.push_back(kapitelort(buch, kapitel.id));
  return orte;
}

Wortzahlvorrat::Datei datei_vorzaehlen(const GelisteterStand& g, const std::vector<Kapitelort>& orte) {
  Wortzahlvorrat::Datei datei{.groesse = g.stand.groesse, .zeit = g.dateizeit, .woerter = {}};
  const auto text = textdatei_lesen(g.stand.pfad);
  std::optional<Teil> gelesen;
  // orte must not be empty. Any entry will do for the reading, as kind and first number are the
  // same for all chapters of one part.
  if (text) gelesen = stand_lesen(*text, orte.front());
  for (const Kapitelort& ort : orte)
    datei.woerter.emplace(ort.schluessel(), gelesen ? wortzahl_im_gelesenen(*gelesen, ort) : std::nullopt);
  return datei;
}

}  // namespace

Wortzahlvorrat wortzahlen_vorzaehlen(const Buch& buch) {
  Wortzahlvorrat vorrat;
  for (const Teil& teil : buch.teile) {
    const std::vector<Kapitelort> orte = orte_im_teil(buch, teil);
    if (orte.empty()) continue;
    Wortzahlvorrat::Teilvorrat& teilvorrat = vorrat.teile[teil.datei];
    for (const GelisteterStand& g : gelistete_staende(buch, teil)) teilvorrat.emplace(g.stand.pfad.native(), datei_vorzaehlen(g, orte));
  }
  return vorrat;
}

void wortzahlen_uebernehmen(Wortzahlvorrat& vorrat, Wortzahlvorrat vorgezaehlt) {
  for (auto& [teil_datei, vorgezaehlte_dateien] : vorgezaehlt.teile) {
    Wortzahlvorrat::Teilvorrat& teilvorrat = vorrat.teile[teil_datei];
    for (auto& [pfad, datei] : vorgezaehlte_dateien) {
      // try_emplace leaves datei untouched when the path is already there, so it can still be
      // compared and merged below. merge keeps the count already held under a key.
      auto [da, neu] = teilvorrat.try_emplace(pfad, std::move(datei));
      if (!neu && da->second.groesse == datei.groesse && da->second.zeit == datei.zeit)
        da->second.woerter.merge(datei.woerter);
    }
  }
}

}  // namespace kern
