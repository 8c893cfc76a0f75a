/*
 * Holds two stacks: the blocks open in the output, outermost first, and the boxes whose end the
 * chapter has yet to give. Closing title matter can take a box off the first while its number
 * stays on the second, so the box's later end finds no match and closes nothing. Each closing step
 * cuts the first stack at a position.
 */
#include "satz/buchbau/md/verschachtelung.hpp"

#include <algorithm>
#include <ranges>

namespace satz {

std::size_t Verschachtelung::kasten_auf() {
  kaesten_.push_back(naechster_kasten_);
  offen_.push_back({false, naechster_kasten_});
  ++naechster_kasten_;
  return 0;
}

std::size_t Verschachtelung::kasten_zu() {
  if (kaesten_.empty()) return 0;
  const std::size_t nummer = kaesten_.back();
  kaesten_.pop_back();
  auto treffer = std::ranges::find_if(offen_ | std::views::reverse,
                                      [&](const Offen& o) { return !o.titelei && o.kasten == nummer; });
  if (treffer == offen_.rend()) return 0;
  // base() points one past the match, hence prev. With box 0, title matter and box 1 open, ending
  // box 1 cuts at 2 and answers 1.
  return schliessen_ab(static_cast<std::size_t>(std::distance(offen_.begin(), std::prev(treffer.base()))));
}

std::size_t Verschachtelung::titelei_auf() {
  const std::size_t geschlossen = titelei_zu();
  offen_.push_back({true, 0});
  return geschlossen;
}

std::size_t Verschachtelung::titelei_zu() {
  auto treffer = std::ranges::find_if(offen_ | std::views::reverse, &Offen::titelei);
  if (treffer == offen_.rend()) return 0;
  return schliessen_ab(static_cast<std::size_t>(std::distance(offen_.begin(), std::prev(treffer.base()))));
}

std::size_t Verschachtelung::alle_zu() {
  kaesten_.clear();
  return schliessen_ab(0);
}

bool Verschachtelung::titelei_offen() const { return std::ranges::any_of(offen_, &Offen::titelei); }

bool Verschachtelung::kasten_offen() const {
  return std::ranges::any_of(offen_, [](const Offen& o) { return !o.titelei; });
}

std::size_t Verschachtelung::schliessen_ab(std::size_t stelle) {
  const std::size_t anzahl = offen_.size() - stelle;
  offen_.resize(stelle);
  return anzahl;
}

}  // namespace satz
