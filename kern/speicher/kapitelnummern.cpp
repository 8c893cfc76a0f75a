#include "kern/speicher/kapitelnummern.hpp"

#include <algorithm>

#include "kern/speicher/sichern.hpp"
#include "kern/speicher/teildatei.hpp"

namespace kern {

std::vector<Kennungswechsel> kennungen_erneuern(Buch& buch) {
  std::vector<Kennungswechsel> wechsel;
  std::size_t nummer = 1;
  for (Teil& teil : buch.teile) {
    const Teil gelesen = teil_datei_lesen(teil.id, teil.datei, teil_text(teil), nummer);
    const bool gleich_geschnitten = gelesen.kapitel.size() == teil.kapitel.size();
    for (std::size_t i = 0; i < teil.kapitel.size(); ++i) {
      Kapitel& kapitel = teil.kapitel[i];
      Kennungswechsel w{kapitel.id, gleich_geschnitten ? gelesen.kapitel[i].id : kapitel.id};
      kapitel.id = w.neu;
      wechsel.push_back(std::move(w));
    }
  }
  return wechsel;
}

std::vector<Kennungswechsel> kennungen_nach_ort(const Buch& vorher, const Buch& nachher) {
  std::vector<Kennungswechsel> wechsel;
  for (const Teil& alt : vorher.teile) {
    const auto neu = std::ranges::find(nachher.teile, alt.datei, &Teil::datei);
    if (neu == nachher.teile.end()) continue;
    const std::size_t gemeinsam = std::min(alt.kapitel.size(), neu->kapitel.size());
    for (std::size_t i = 0; i < gemeinsam; ++i) wechsel.push_back({alt.kapitel[i].id, neu->kapitel[i].id});
  }
  return wechsel;
}

std::optional<std::string> kennung_nach(const std::vector<Kennungswechsel>& wechsel, std::string_view alt) {
  const auto w = std::ranges::find(wechsel, alt, &Kennungswechsel::alt);
  return w == wechsel.end() ? std::nullopt : std::optional(w->neu);
}

}  // namespace kern
