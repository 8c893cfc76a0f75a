/*
 * Fills all figures at construction, chapter by chapter, and adds them up per part and for the
 * book; later calls only look them up.
 */
#include "app/shell/textzahlen.hpp"

namespace app {

namespace {

// The order matters: the open chapter's figures win over a kept entry for the same id, and
// counting is the last resort.
Zaehlstand nachsehen(const kern::Kapitel& k, const Kapitelzahlen* gezaehlt, const std::optional<OffeneZahlen>& offen) {
  if (offen && k.id == offen->kapitel_id) return offen->zahlen;
  if (gezaehlt)
    if (const auto z = gezaehlt->find(k.id); z != gezaehlt->end()) return z->second;
  return kapitel_zaehlen(k);
}

}  // namespace

Textzahlen::Textzahlen(const kern::Buch& buch, const Kapitelzahlen* gezaehlt, std::optional<OffeneZahlen> offen) {
  for (const kern::Teil& t : buch.teile) {
    std::uint64_t summe = 0;
    for (const kern::Kapitel& k : t.kapitel) {
      const Zaehlstand z = nachsehen(k, gezaehlt, offen);
      kapitel_.try_emplace(k.id, z);
      summe += z.woerter;
      zeichen_ += z.zeichen;
    }
    // Keyed by the part's address, as the chapters are by views of their ids: the book must
    // outlive this object and keep its parts in place.
    teile_.emplace(&t, summe);
    woerter_ += summe;
  }
}

}  // namespace app
