#include "satz/buchbau/css/platzhalter.hpp"

namespace satz {

namespace {

std::string_view wert_von(std::string_view name, std::span<const CssWert> werte) {
  for (const auto& [schluessel, wert] : werte) {
    if (schluessel == name) return wert;
  }
  return {};
}

}  // namespace

std::string css_platzhalter(std::string_view vorlage, std::span<const CssWert> werte) {
  std::string aus;
  aus.reserve(vorlage.size());
  std::size_t pos = 0;
  while (pos < vorlage.size()) {
    std::string_view rest = vorlage.substr(pos);
    if (rest.starts_with("{{") || rest.starts_with("}}")) {
      aus += rest.front();
      pos += 2;
      continue;
    }
    if (rest.front() == '{') {
      std::size_t ende = rest.find('}');
      if (ende == std::string_view::npos) {
        aus.append(rest);
        break;
      }
      aus.append(wert_von(rest.substr(1, ende - 1), werte));
      pos += ende + 1;
      continue;
    }
    aus += rest.front();
    ++pos;
  }
  return aus;
}

}  // namespace satz
