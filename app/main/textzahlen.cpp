#include "app/main/textzahlen.hpp"

#include "kern/markdown/kapitel.hpp"
#include "kern/text/unicode.hpp"

namespace app {

Textzahlen::Textzahlen(const kern::Buch& buch) {
  for (const kern::Teil& t : buch.teile) {
    std::uint64_t summe = 0;
    for (const kern::Kapitel& k : t.kapitel) {
      const Kapitelzahlen z{kern::kapitel_woerter(k), kern::zeichen_zaehlen(k.text)};
      kapitel_.emplace(&k, z);
      summe += z.woerter;
      zeichen_ += z.zeichen;
    }
    teile_.emplace(&t, summe);
    woerter_ += summe;
  }
}

}  // namespace app
