#include "kern/stil/woerter.hpp"

namespace kern {

std::size_t prosawoerter_zaehlen(std::string_view text) {
  std::size_t n = 0;
  woerter_der_prosa(text, [&](std::string_view) { ++n; });
  return n;
}

std::vector<std::string> wortliste(std::string_view text) {
  std::vector<std::string> woerter;
  woerter_der_prosa(text, [&](std::string_view wort) { woerter.push_back(klein(wort)); });
  return woerter;
}

}  // namespace kern
