#include "plattform/typst_dienst/hervorheben.hpp"

namespace typst_dienst {

namespace {

Zeilenstuecke zeile_lesen(const Json& zeile) {
  if (!zeile.is_array()) return std::nullopt;
  std::vector<Stueck> stuecke;
  stuecke.reserve(zeile.size() / 2);
  for (std::size_t i = 0; i + 1 < zeile.size(); i += 2) {
    if (!zeile[i].is_string() || !zeile[i + 1].is_number_integer()) return std::nullopt;
    stuecke.push_back({zeile[i].get<std::string>(), zeile[i + 1].get<int>()});
  }
  return stuecke;
}

}  // namespace

std::expected<std::vector<Grammatik>, std::string> grammatiken_abfragen(Dienst& dienst) {
  auto antwort = dienst.anfragen(Bahn::Hervorhebung, Json{{"art", "sprachen"}});
  if (!antwort) return std::unexpected(antwort.error());
  std::vector<Grammatik> liste;
  for (const auto& s : antwort->kopf.value("sprachen", Json::array())) {
    Grammatik g{s.value("id", ""), s.value("name", ""), {}};
    for (const auto& a : s.value("aliase", Json::array()))
      if (a.is_string()) g.aliase.push_back(a.get<std::string>());
    liste.push_back(std::move(g));
  }
  return liste;
}

std::expected<std::vector<std::vector<Zeilenstuecke>>, std::string> listings_zerlegen(
    Dienst& dienst, std::span<const Listingauftrag> listings, std::span<const std::string_view> anfaenge) {
  Json kopf = {{"art", "hervorheben"}, {"klassen", Json::array()}, {"listings", Json::array()}};
  for (auto a : anfaenge) kopf["klassen"].push_back(std::string(a));
  for (const auto& l : listings) kopf["listings"].push_back({{"code", std::string(l.code)}, {"sprache", std::string(l.grammatik)}});
  auto antwort = dienst.anfragen(Bahn::Hervorhebung, std::move(kopf));
  if (!antwort) return std::unexpected(antwort.error());
  const Json& ergebnis = antwort->kopf["listings"];
  std::vector<std::vector<Zeilenstuecke>> alle(listings.size());
  for (std::size_t i = 0; i < listings.size() && ergebnis.is_array() && i < ergebnis.size(); ++i) {
    if (!ergebnis[i].is_array()) continue;
    for (const auto& zeile : ergebnis[i]) alle[i].push_back(zeile_lesen(zeile));
  }
  return alle;
}

}  // namespace typst_dienst
