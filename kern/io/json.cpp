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
  // The parser would skip a byte-order mark; the project's files never carry one.
  if (text.starts_with("\xEF\xBB\xBF")) return std::unexpected(std::string("Ungültiges JSON: Byte-Reihenfolge-Marke am Anfang"));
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

#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

namespace kern {

Json json_float(float wert) {
  // A non-finite number cannot be written as JSON; 0 keeps the file loadable.
  if (!std::isfinite(wert)) return 0.0;
  const std::string kurz = fmt::format("{}", wert);
  return std::strtod(kurz.c_str(), nullptr);
}

std::optional<float> json_als_float(const Json& wert) {
  if (!wert.is_number()) return std::nullopt;
  return static_cast<float>(wert.get<double>());
}

std::optional<std::uint64_t> json_als_u64(const Json& wert) {
  if (wert.is_number_unsigned()) return wert.get<std::uint64_t>();
  if (wert.is_number_integer() && wert.get<std::int64_t>() >= 0) return static_cast<std::uint64_t>(wert.get<std::int64_t>());
  return std::nullopt;
}

std::optional<std::uint32_t> json_als_u32(const Json& wert) {
  auto n = json_als_u64(wert);
  if (!n || *n > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<std::uint32_t>(*n);
}

}  // namespace kern
