#include "kern/io/json.hpp"

#include <set>
#include <vector>

namespace kern {

std::expected<Json, std::string> json_streng_lesen(std::string_view text) {
  // One key set per open object, to catch a key that stands twice in the same object.
  std::vector<std::set<std::string>> schluessel;
  std::string doppelt;
  auto pruefen = [&](int, Json::parse_event_t ereignis, Json& wert) {
    switch (ereignis) {
      case Json::parse_event_t::object_start: schluessel.emplace_back(); break;
      case Json::parse_event_t::object_end: schluessel.pop_back(); break;
      case Json::parse_event_t::key:
        if (!schluessel.back().insert(wert.get<std::string>()).second && doppelt.empty())
          doppelt = wert.get<std::string>();
        break;
      default: break;
    }
    return true;
  };
  try {
    Json wert = Json::parse(text.begin(), text.end(), pruefen);
    if (!doppelt.empty()) return std::unexpected("Doppelter Schlüssel „" + doppelt + "“");
    return wert;
  } catch (const Json::exception& e) {
    return std::unexpected(std::string("Ungültiges JSON: ") + e.what());
  }
}

std::string json_schreiben(const Json& wert) { return wert.dump(2); }

}  // namespace kern
