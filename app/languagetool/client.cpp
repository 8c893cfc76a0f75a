#include "app/languagetool/client.hpp"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <nlohmann/json.hpp>

#include "kern/sprache/annotation.hpp"
#include "kern/text/unicode.hpp"

namespace app {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t pruefung_hoechstens = 64u << 20;
constexpr std::size_t sprachen_hoechstens = 10u << 20;


}  // namespace

std::string languagetool_adresse(std::string_view adresse) {
  std::string_view a = kern::trimmen(adresse);
  while (a.ends_with('/')) a.remove_suffix(1);
  return std::string(a);
}

std::uint16_t languagetool_port(std::string_view adresse) {
  std::string a = languagetool_adresse(adresse);
  std::size_t doppelpunkt = a.rfind(':');
  if (doppelpunkt == std::string::npos || doppelpunkt + 1 == a.size()) return 8081;
  std::uint16_t port = 0;
  const char* anfang = a.data() + doppelpunkt + 1;
  const char* schluss = a.data() + a.size();
  auto [ende, fehler] = std::from_chars(anfang, schluss, port);
  if (fehler != std::errc() || ende != schluss) return 8081;
  return port;
}

std::string languagetool_fehlertext(std::string_view adresse, const kern::HttpFehler& fehler) {
  switch (fehler.art) {
    case kern::HttpFehlerArt::Verbindung: return fmt::format("Nicht erreichbar unter {}", adresse);
    case kern::HttpFehlerArt::Zeitueberschreitung: return fmt::format("Zeitüberschreitung bei {}", adresse);
    default: return fehler.text;
  }
}

std::expected<std::vector<kern::Sprachhinweis>, std::string> sprachpruefung_anfrage(std::string_view adresse,
                                                                                    std::string_view sprache,
                                                                                    std::string_view text, bool typst) {
  std::string basis = languagetool_adresse(adresse);
  std::vector<kern::Annotationsteil> teile = typst ? kern::typst_annotation(text) : kern::markdown_annotation(text);
  kern::HttpAnfrage anfrage = kern::http_post_formular(fmt::format("{}/v2/check", basis),
                                                       {{"language", std::string(sprache)},
                                                        {"data", kern::annotation_json(teile)},
                                                        {"disabledRules", "WHITESPACE_RULE"}});
  anfrage.zeitlimit = 180s;
  anfrage.hoechstens = pruefung_hoechstens;
  auto antwort = kern::http_senden(anfrage);
  if (!antwort) return std::unexpected(languagetool_fehlertext(basis, antwort.error()));
  auto koerper = kern::antwort_text(std::move(*antwort));
  if (!koerper) return std::unexpected(koerper.error());
  return kern::languagetool_antwort_lesen(*koerper, text, teile);
}

std::expected<std::string, std::string> languagetool_erkennen(std::string_view adresse) {
  std::string basis = languagetool_adresse(adresse);
  kern::HttpAnfrage anfrage = kern::http_get(fmt::format("{}/v2/languages", basis));
  anfrage.zeitlimit = 5s;
  anfrage.hoechstens = sprachen_hoechstens;
  auto antwort = kern::http_senden(anfrage);
  if (!antwort) return std::unexpected(languagetool_fehlertext(basis, antwort.error()));
  auto koerper = kern::antwort_text(std::move(*antwort));
  if (!koerper) return std::unexpected(koerper.error());
  nlohmann::json wert = nlohmann::json::parse(*koerper, nullptr, false);
  if (wert.is_discarded()) return std::unexpected(fmt::format("{} antwortet, ist aber kein LanguageTool-Server", basis));
  return fmt::format("{} Sprachen verfügbar", wert.is_array() ? wert.size() : 0);
}

}  // namespace app
