/*
 * Recognises a list of three by its end alone: after the last comma, two short parts joined by
 * "und" or "oder".
 */
#include "kern/stil/dreierreihe.hpp"

#include "kern/text/unicode.hpp"

namespace kern {

bool dreierreihe(std::string_view satz) {
  const std::size_t komma = satz.rfind(", ");
  if (komma == std::string_view::npos) return false;
  std::string_view letztes = satz.substr(komma + 2);
  while (!letztes.empty() && (letztes.back() == '.' || letztes.back() == '!' || letztes.back() == '?')) letztes.remove_suffix(1);
  std::string_view bindewort = " und ";
  std::size_t pos = letztes.find(bindewort);
  if (pos == std::string_view::npos) {
    bindewort = " oder ";
    pos = letztes.find(bindewort);
  }
  if (pos == std::string_view::npos) return false;
  // "Er kaufte Brot, Käse und Wein." leaves "Käse" and "Wein", one word each, so it counts; more
  // than two words on either side do not.
  return woerter_zaehlen(letztes.substr(0, pos)) <= 2 && woerter_zaehlen(letztes.substr(pos + bindewort.size())) <= 2;
}

}  // namespace kern
