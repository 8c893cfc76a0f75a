/*
 * Counts each chapter and sums per part and book; the maps are keyed by address, so the book's
 * parts and chapters must stay in place while figures are looked up.
 */
#include "app/main/textzahlen.hpp"

#include "app/main/nachzaehlen.hpp"

namespace app {

Textzahlen::Textzahlen(const kern::Buch& buch) {
  for (const kern::Teil& t : buch.teile) {
    std::uint64_t summe = 0;
    for (const kern::Kapitel& k : t.kapitel) {
      const Zaehlstand gezaehlt = kapitel_gezaehlt(k);
      const Kapitelzahlen z{gezaehlt.woerter, gezaehlt.zeichen};
      kapitel_.emplace(&k, z);
      summe += z.woerter;
      zeichen_ += z.zeichen;
    }
    teile_.emplace(&t, summe);
    woerter_ += summe;
  }
}

}  // namespace app
