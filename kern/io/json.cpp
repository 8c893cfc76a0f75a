#include "kern/io/json.hpp"

#include <optional>
#include <unordered_set>
#include <vector>

namespace kern {

namespace {

// Builds the value from the parser's events. Members are appended without the search that a
// set by key would cost each time, so an object of many keys reads in one pass; the keys of
// each open object are remembered to catch one that stands twice.
class StrengerAufbau {
 public:
  bool null() { return ablegen(nullptr); }
  bool boolean(bool wert) { return ablegen(wert); }
  bool number_integer(Json::number_integer_t wert) { return ablegen(wert); }
  bool number_unsigned(Json::number_unsigned_t wert) { return ablegen(wert); }
  bool number_float(Json::number_float_t wert, const std::string&) { return ablegen(wert); }
  bool string(std::string& wert) { return ablegen(std::move(wert)); }
  bool binary(Json::binary_t& wert) { return ablegen(Json::binary(std::move(wert))); }
  bool start_object(std::size_t) { return oeffnen(Json::object()); }
  bool start_array(std::size_t) { return oeffnen(Json::array()); }
  bool end_object() { return schliessen(); }
  bool end_array() { return schliessen(); }

  bool key(std::string& schluessel) {
    Offen& oben = offen_.back();
    if (!oben.schluessel.insert(schluessel).second && !doppelt_) doppelt_ = schluessel;
    auto& mitglieder = oben.wert->get_ref<Json::object_t&>();
    mitglieder.emplace_back(std::move(schluessel), nullptr);
    naechster_ = &mitglieder.back().second;
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    fehler_ = e.what();
    return false;
  }

  std::expected<Json, std::string> ergebnis() && {
    if (!fehler_.empty()) return std::unexpected("Ungültiges JSON: " + fehler_);
    if (doppelt_) return std::unexpected("Doppelter Schlüssel „" + *doppelt_ + "“");
    return std::move(wurzel_);
  }

 private:
  struct Offen {
    Json* wert;
    std::unordered_set<std::string> schluessel;
  };

  // Pointers into a container stay valid while it is open: only the innermost one grows.
  Json* einsetzen(Json wert) {
    if (offen_.empty()) {
      wurzel_ = std::move(wert);
      return &wurzel_;
    }
    Json& oben = *offen_.back().wert;
    if (oben.is_array()) {
      auto& elemente = oben.get_ref<Json::array_t&>();
      elemente.push_back(std::move(wert));
      return &elemente.back();
    }
    *naechster_ = std::move(wert);
    return naechster_;
  }

  bool ablegen(Json wert) {
    einsetzen(std::move(wert));
    return true;
  }

  bool oeffnen(Json leer) {
    offen_.push_back({einsetzen(std::move(leer)), {}});
    return true;
  }

  bool schliessen() {
    offen_.pop_back();
    return true;
  }

  Json wurzel_;
  std::vector<Offen> offen_;
  Json* naechster_ = nullptr;
  std::optional<std::string> doppelt_;  // the first key that stands twice, "" included
  std::string fehler_;
};

}  // namespace

std::expected<Json, std::string> json_streng_lesen(std::string_view text) {
  // The parser would skip a byte-order mark; the project's files never carry one.
  if (text.starts_with("\xEF\xBB\xBF")) return std::unexpected(std::string("Ungültiges JSON: Byte-Reihenfolge-Marke am Anfang"));
  StrengerAufbau aufbau;
  Json::sax_parse(text.begin(), text.end(), &aufbau);
  return std::move(aufbau).ergebnis();
}

std::string json_schreiben(const Json& wert) { return wert.dump(2); }

void json_anfuegen(Json& objekt, std::string schluessel, Json wert) {
  objekt.get_ref<Json::object_t&>().emplace_back(std::move(schluessel), std::move(wert));
}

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
