/*
 * Copies the stretches between finds and puts neu in place of each find.
 */
#include "kern/text/ersetzen.hpp"

namespace kern {

std::string alle_ersetzen(std::string_view text, std::string_view alt, std::string_view neu) {
  std::string aus;
  aus.reserve(text.size());
  std::size_t pos = 0;
  // An empty alt would be found without pos advancing, so it leaves the text unchanged.
  for (std::size_t fund = text.find(alt); !alt.empty() && fund != std::string_view::npos; fund = text.find(alt, pos)) {
    aus.append(text.substr(pos, fund - pos));
    aus.append(neu);
    pos = fund + alt.size();
  }
  aus.append(text.substr(pos));
  return aus;
}

}  // namespace kern
