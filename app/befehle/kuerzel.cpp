#include "app/befehle/kuerzel.hpp"

#include <array>
#include <algorithm>

#include "kern/text/unicode.hpp"

namespace app {
namespace {

constexpr std::array<std::string_view, 8> NUR_UMSCHALTER = {"Alt",  "AltGraph", "CapsLock", "Control",
                                                            "Shift", "Meta",    "Hyper",    "Super"};

constexpr std::array<std::string_view, 3> UMSCHALTWOERTER = {"Strg+", "Alt+", "Umschalt+"};

}  // namespace

std::optional<std::string> kuerzel_aus_tastendruck(const Tastendruck& druck) {
  std::string taste;
  switch (druck.art) {
    case Tastendruck::Art::Unbekannt: return std::nullopt;
    case Tastendruck::Art::Benannt:
      if (std::ranges::find(NUR_UMSCHALTER, druck.taste) != NUR_UMSCHALTER.end()) return std::nullopt;
      taste = druck.taste;
      break;
    case Tastendruck::Art::Zeichen:
      taste = druck.komma_taste ? std::string(",") : kern::gross(druck.taste);
      if (taste.empty()) return std::nullopt;
      break;
  }
  std::string text;
  if (druck.strg) text += UMSCHALTWOERTER[0];
  if (druck.alt) text += UMSCHALTWOERTER[1];
  if (druck.umschalt) text += UMSCHALTWOERTER[2];
  return text + taste;
}

std::string_view kuerzel_taste(std::string_view kuerzel) {
  // The words stand in a fixed order; the key itself may be "+" (as in "Strg++").
  for (auto wort : UMSCHALTWOERTER)
    if (kuerzel.size() > wort.size() && kuerzel.starts_with(wort)) kuerzel.remove_prefix(wort.size());
  return kuerzel;
}

}  // namespace app
