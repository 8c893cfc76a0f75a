/*
 * Filters the text in one pass over its bytes, dropping the forbidden characters and copying the
 * rest.
 */
#include "satz/buchbau/epub/xml_zeichen.hpp"

namespace satz {

std::string xml_zeichen_entfernen(std::string_view text) {
  std::string aus;
  aus.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') continue;
    // Both non-characters start with EF BF; a third byte BE or BF decides.
    if (b == 0xEF && text.substr(i, 2) == "\xEF\xBF" && i + 2 < text.size() &&
        (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
      i += 2;
      continue;
    }
    aus.push_back(text[i]);
  }
  return aus;
}

}  // namespace satz
