/*
 * Talks to a LanguageTool server over HTTP and takes its address apart. Both requests follow the
 * same path: normalise the address, refuse a foreign scheme before anything is sent, send with a
 * time and size limit, then read the body. A failure at any of these steps returns at once with a
 * text for the user. The local and port queries work on the address text alone, without resolving
 * names or opening a connection.
 */
#include "app/languagetool/client.hpp"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <optional>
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

namespace {

// Host and port between the scheme and the path: "localhost:8010" of "http://localhost:8010/v2".
std::string_view hostteil(std::string_view a) {
  // The result is a view into the argument, which therefore has to outlive it.
  a = kern::trimmen(a);
  if (const auto schema = a.find("://"); schema != std::string_view::npos) a.remove_prefix(schema + 3);
  // The path is cut off before the search for "@", so an "@" in the path is not taken for the end
  // of a user name.
  a = a.substr(0, a.find('/'));
  if (const auto benutzer = a.rfind('@'); benutzer != std::string_view::npos) a.remove_prefix(benutzer + 1);
  return a;
}

// Only HTTP reaches a LanguageTool server; an address without a scheme counts as HTTP.
std::optional<std::string> schema_fehler(std::string_view basis) {
  const auto ende = basis.find("://");
  if (ende == std::string_view::npos) return std::nullopt;
  const std::string schema = kern::klein(basis.substr(0, ende));
  if (schema == "http" || schema == "https") return std::nullopt;
  return fmt::format("Die Adresse {} ist keine HTTP-Adresse (sie muss mit http:// oder https:// beginnen)", basis);
}

}  // namespace

bool languagetool_lokal(std::string_view adresse) {
  std::string_view host = hostteil(adresse);
  // Handled before the cut at the colon, because an IPv6 address contains colons itself.
  // "[::1]:8081" is shortened to "[::1]"; without a closing bracket the part is empty and the
  // answer is false.
  if (host.starts_with('[')) return host.substr(0, host.find(']') + 1) == "[::1]";
  host = host.substr(0, host.find(':'));
  const std::string klein = kern::klein(host);
  return klein == "localhost" || klein.starts_with("127.");
}

// The port belongs to the host part: "http://localhost:8010/v2" is 8010.
std::uint16_t languagetool_port(std::string_view adresse) {
  // Kept in a local string because the views below point into it.
  const std::string a = languagetool_adresse(adresse);
  const std::string_view rest = hostteil(a);
  const std::size_t doppelpunkt = rest.rfind(':');
  // A bracket after the last colon means that the colon belongs to an IPv6 address: "[::1]" gives
  // the default 8081, but "[::1]:8010" gives 8010.
  if (doppelpunkt == std::string_view::npos || rest.find(']', doppelpunkt) != std::string_view::npos) return 8081;
  std::string_view zahl = rest.substr(doppelpunkt + 1);
  // from_chars accepts no plus sign, so "+8010" is read as 8010 only after this step.
  if (zahl.starts_with('+')) zahl.remove_prefix(1);
  std::uint16_t port = 0;
  const auto [ende, fehler] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), port);
  // The whole rest must be a number that fits 16 bits. "80a" stops early and "70000" overflows, so
  // both give 8081.
  if (zahl.empty() || fehler != std::errc() || ende != zahl.data() + zahl.size()) return 8081;
  return port;
}

// The address appears only in the connection and timeout texts; other kinds pass on the error's
// own text.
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
  if (auto fehler = schema_fehler(basis)) return std::unexpected(std::move(*fehler));
  // The same parts go into the request and later into reading the answer, so they must stay
  // unchanged in between. The flag has to match the markup of the text, as it selects how the text
  // is split.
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
  if (auto fehler = schema_fehler(basis)) return std::unexpected(std::move(*fehler));
  kern::HttpAnfrage anfrage = kern::http_get(fmt::format("{}/v2/languages", basis));
  // Much shorter than the 180 seconds of a check, since this only asks whether a server answers.
  anfrage.zeitlimit = 5s;
  anfrage.hoechstens = sprachen_hoechstens;
  auto antwort = kern::http_senden(anfrage);
  if (!antwort) return std::unexpected(languagetool_fehlertext(basis, antwort.error()));
  auto koerper = kern::antwort_text(std::move(*antwort));
  if (!koerper) return std::unexpected(koerper.error());
  // With exceptions switched off, a body that is not JSON, such as an HTML page, yields a
  // discarded value, which becomes the error text below.
  nlohmann::json wert = nlohmann::json::parse(*koerper, nullptr, false);
  if (wert.is_discarded()) return std::unexpected(fmt::format("{} antwortet, ist aber kein LanguageTool-Server", basis));
  return fmt::format("{} Sprachen verfügbar", wert.is_array() ? wert.size() : 0);
}

}  // namespace app
