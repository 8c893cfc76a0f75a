/*
 * Sums chapter words into part and book totals, keyed by address, so lookups need the same,
 * unmoved book objects.
 */
#include "app/main/wortzahlen.hpp"

#include "kern/markdown/kapitel.hpp"

namespace app {

Wortzahlen::Wortzahlen(const kern::Buch& buch) {
  for (const kern::Teil& t : buch.teile) {
    std::uint64_t summe = 0;
    for (const kern::Kapitel& k : t.kapitel) {
      const std::size_t n = kern::kapitel_woerter(k);
      kapitel_.emplace(&k, n);
      summe += n;
    }
    teile_.emplace(&t, summe);
    buch_ += summe;
  }
}

}  // namespace app
