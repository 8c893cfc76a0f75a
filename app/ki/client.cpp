/*
 * Talks to an OpenAI-style server in two blocking calls: ki_server_erkennen fetches the model ids,
 * from which ki_server_zustand makes a state line, and ki_anfrage posts one rephrase request and
 * has ki_antwort_lesen turn the answer into variants. Both calls clean the address, refuse one
 * without an HTTP scheme, add the key for a loopback host and pass the result through
 * koerper_lesen. Failures travel as German texts in the error side of std::expected. The functions
 * share no state.
 */
#include "app/ki/client.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "app/ki/vorlagen.hpp"
#include "kern/text/unicode.hpp"

namespace app {

using nlohmann::json;

namespace {

// 10 MiB, set as `hoechstens` on both requests.
constexpr std::size_t HOECHSTENS = 10 * 1024 * 1024;

// The host part of an address and what follows it: "127.0.0.1:9000/v1" of "http://127.0.0.1:9000/v1".
std::string_view hostteil(std::string_view adresse) {
  if (const auto schema = adresse.find("://"); schema != std::string_view::npos) adresse.remove_prefix(schema + 3);
  return adresse.substr(0, adresse.find_first_of("/?#"));
}

struct HostUndPort {
  std::string_view host;
  std::optional<std::string_view> port;
};

// Both results are views into adresse, so the caller must keep that string alive while it uses
// them.
HostUndPort host_und_port(std::string_view adresse) {
  std::string_view teil = hostteil(adresse);
  // User data before the "@" is dropped, so that lokale_adresse judges the real host and not a
  // user name that looks like one.
  if (const auto at = teil.rfind('@'); at != std::string_view::npos) teil.remove_prefix(at + 1);
  // An IPv6 address has colons of its own, so its brackets are handled before the search for the
  // last colon: "[::1]:8089" gives host "::1" and port "8089". Without a closing bracket the whole
  // part counts as the host.
  if (teil.starts_with('[')) {
    const auto zu = teil.find(']');
    if (zu == std::string_view::npos) return {teil, std::nullopt};
    const std::string_view host = teil.substr(1, zu - 1);
    if (zu + 1 < teil.size() && teil[zu + 1] == ':') return {host, teil.substr(zu + 2)};
    return {host, std::nullopt};
  }
  const auto doppelpunkt = teil.rfind(':');
  if (doppelpunkt == std::string_view::npos) return {teil, std::nullopt};
  return {teil.substr(0, doppelpunkt), teil.substr(doppelpunkt + 1)};
}

// libcurl would take an address without a scheme for http; the settings field wants it said.
std::optional<std::string> schema_fehler(std::string_view adresse) {
  const std::string anfang = kern::klein(adresse.substr(0, 8));
  if (anfang.starts_with("http://") || anfang.starts_with("https://")) return std::nullopt;
  return fmt::format("Die Adresse „{}“ ist keine HTTP-Adresse (http:// oder https://).", adresse);
}

// Both requests take their key header from here, so the rule about where the key may go is kept in
// one place. An empty list means the request goes out without the header.
kern::HttpFelder schluessel_kopf(std::string_view adresse, std::string_view schluessel) {
  if (schluessel.empty() || !lokale_adresse(adresse)) return {};
  return {{"Authorization", fmt::format("Bearer {}", schluessel)}};
}

std::string ohne_latest(std::string_view name) {
  name = kern::trimmen(name);
  // Seven is the length of ":latest". Trimming comes first, or a trailing blank would hide the
  // suffix.
  if (name.ends_with(":latest")) name.remove_suffix(7);
  return std::string(name);
}

// Asks the server for an object with a list of strings named "varianten". ki_antwort_lesen reads
// that same name, so the two must change together.
json antwortformat() {
  return {{"json_schema",
           {{"name", "umformulierung"},
            {"schema",
             {{"properties", {{"varianten", {{"items", {{"type", "string"}}}, {"type", "array"}}}}},
              {"required", json::array({"varianten"})},
              {"type", "object"}}},
            {"strict", true}}},
          {"type", "json_schema"}};
}

std::string benutzernachricht(const KiAnfrage& anfrage, std::string_view textstelle,
                              std::optional<std::string_view> pruefhinweis) {
  std::string text = fmt::format("Bearbeite den folgenden Abschnitt (höchstens {} Varianten).", anfrage.varianten);
  if (pruefhinweis) {
    // A hint of nothing but white space is left out, so the message has no empty hint line.
    if (const auto hinweis = kern::trimmen(*pruefhinweis); !hinweis.empty())
      text += fmt::format("\nHinweis der Textprüfung zu dieser Stelle: {}", hinweis);
  }
  text += fmt::format("\n\nAbschnitt:\n{}", textstelle);
  return text;
}

std::expected<std::string, std::string> koerper_lesen(std::string_view adresse,
                                                      std::expected<kern::HttpAntwort, kern::HttpFehler> antwort,
                                                      long& status) {
  // On a transport failure status keeps the caller's value, here 0 in both callers.
  if (!antwort) return std::unexpected(ki_fehler_text(adresse, antwort.error()));
  // Read before the answer is moved away in the next step.
  status = antwort->status;
  return kern::antwort_text(std::move(*antwort));
}

}  // namespace

std::string ki_adresse(std::string_view url) {
  std::string_view a = kern::trimmen(url);
  while (a.ends_with('/')) a.remove_suffix(1);
  return std::string(a);
}

bool lokale_adresse(std::string_view adresse) {
  const std::string bereinigt = ki_adresse(adresse);
  const std::string host = kern::klein(host_und_port(bereinigt).host);
  if (host == "localhost" || host == "::1") return true;
  if (!host.starts_with("127.")) return false;
  int punkte = 0;
  for (const char c : host) {
    if (c == '.') ++punkte;
    else if (c < '0' || c > '9') return false;
  }
  return punkte == 3;
}

std::uint16_t ki_port(std::string_view url) {
  // Held in a local variable because teile points into it.
  const std::string adresse = ki_adresse(url);
  const auto teile = host_und_port(adresse);
  if (!teile.port || teile.port->empty()) return 8089;
  unsigned wert = 0;
  const auto [ende, fehler] = std::from_chars(teile.port->data(), teile.port->data() + teile.port->size(), wert);
  // The number must fill the whole port text and fit a port: "80x", "0" and "70000" all fall back
  // to 8089, as does a number too large for wert.
  if (fehler != std::errc() || ende != teile.port->data() + teile.port->size() || wert == 0 || wert > 65535) return 8089;
  return static_cast<std::uint16_t>(wert);
}

std::string ki_fehler_text(std::string_view adresse, const kern::HttpFehler& fehler) {
  switch (fehler.art) {
    case kern::HttpFehlerArt::Verbindung:
      return fmt::format("Der KI-Server ist unter {} nicht erreichbar. Ist er gestartet (Einstellungen → Prüfung)?",
                         adresse);
    case kern::HttpFehlerArt::Zeitueberschreitung:
      return fmt::format("Zeitüberschreitung bei {}: Das Modell braucht zu lange. Ein kleineres Modell hilft.", adresse);
    // Other kinds of failure keep the text that the HTTP layer gave them.
    default: return fehler.text;
  }
}

KiModelle ki_server_erkennen(std::string_view url, std::string_view schluessel, std::chrono::milliseconds zeitlimit) {
  const std::string adresse = ki_adresse(url);
  if (auto f = schema_fehler(adresse)) return std::unexpected(std::move(*f));
  auto anfrage = kern::http_get(adresse + "/v1/models");
  anfrage.kopfzeilen = schluessel_kopf(adresse, schluessel);
  anfrage.zeitlimit = zeitlimit;
  anfrage.hoechstens = HOECHSTENS;
  anfrage.fehlerstatus_lesen = true;
  long status = 0;
  const auto text = koerper_lesen(adresse, kern::http_senden(anfrage), status);
  if (!text) return std::unexpected(text.error());
  // With exceptions turned off, broken JSON yields a discarded value, which fails the is_object
  // test below and so gets the same message as JSON of another shape. The body's shape decides
  // here, not the HTTP status.
  const json wert = json::parse(*text, nullptr, false);
  if (!wert.is_object() || !wert.contains("data") || !wert["data"].is_array()) {
    return std::unexpected(fmt::format("{} antwortet, ist aber kein KI-Server mit OpenAI-Schnittstelle", adresse));
  }
  std::vector<std::string> ids;
  for (const auto& eintrag : wert["data"]) {
    // Entries without a string id are skipped and do not spoil the rest of the list.
    if (auto id = modell_id_lesen(eintrag)) ids.push_back(std::move(*id));
  }
  std::ranges::sort(ids);
  return ids;
}

std::optional<std::string> modell_id_lesen(const json& eintrag) {
  if (!eintrag.is_object()) return std::nullopt;
  const auto id = eintrag.find("id");
  if (id == eintrag.end() || !id->is_string()) return std::nullopt;
  return id->get<std::string>();
}

bool modellname_gleich(std::string_view a, std::string_view b) { return ohne_latest(a) == ohne_latest(b); }

KiServerStand ki_server_zustand(const KiModelle& probe, std::string_view modell) {
  // The cases go from worst to best known: a failed probe shows its own error, then the wanted
  // model is looked for, then other loaded models are listed. Just the match sets bereit.
  if (!probe) return {probe.error(), false};
  const std::string_view name = kern::trimmen(modell);
  if (std::ranges::any_of(*probe, [&](const std::string& id) { return modellname_gleich(id, name); }))
    return {fmt::format("Bereit – Modell „{}“ ist geladen", name), true};
  if (!probe->empty()) return {fmt::format("Der Server läuft, aber nicht mit „{}“. Geladen: {}", name, fmt::join(*probe, ", ")), false};
  return {"Der Server läuft, hat aber kein Modell geladen.", false};
}

std::string ki_anfrage_koerper(const KiAnfrage& anfrage, std::string_view textstelle,
                               std::optional<std::string_view> pruefhinweis) {
  // The system message holds the general prompt, a blank line and then the task; the text passage
  // itself goes into the user message.
  std::string system = systemprompt(sprache_im_prompt(anfrage.sprache), anfrage.varianten);
  system += "\n\n";
  system += anfrage.aufgabe;
  const json koerper = {
      {"chat_template_kwargs", {{"enable_thinking", false}}},
      {"messages", json::array({{{"content", system}, {"role", "system"}},
                                {{"content", benutzernachricht(anfrage, textstelle, pruefhinweis)}, {"role", "user"}}})},
      {"model", std::string(kern::trimmen(anfrage.modell))},
      {"response_format", antwortformat()},
      {"stream", false},
      {"temperature", static_cast<double>(anfrage.temperatur)}};
  // With the replace handler, bytes that are not valid UTF-8 become U+FFFD; the default handler
  // would throw.
  return koerper.dump(-1, ' ', false, json::error_handler_t::replace);
}

KiVarianten ki_anfrage(const KiAnfrage& anfrage, std::string_view textstelle,
                       std::optional<std::string_view> pruefhinweis, std::chrono::milliseconds zeitlimit) {
  const std::string adresse = ki_adresse(anfrage.url);
  if (auto f = schema_fehler(adresse)) return std::unexpected(std::move(*f));
  auto http = kern::http_post_json(adresse + "/v1/chat/completions", ki_anfrage_koerper(anfrage, textstelle, pruefhinweis));
  // Appended and not assigned, so headers already set by http_post_json stay.
  for (auto& feld : schluessel_kopf(adresse, anfrage.schluessel)) http.kopfzeilen.push_back(std::move(feld));
  http.zeitlimit = zeitlimit;
  http.hoechstens = HOECHSTENS;
  http.fehlerstatus_lesen = true;
  long status = 0;
  const auto text = koerper_lesen(adresse, kern::http_senden(http), status);
  if (!text) return std::unexpected(text.error());
  // Tested before the body is read, so a rejected key gets advice the user can act on, whatever
  // the server wrote.
  if (status == 401) {
    return std::unexpected(
        "Der KI-Server lehnt die Anfrage ab (falscher Schlüssel). Server in den Einstellungen neu starten.");
  }
  auto varianten = ki_antwort_lesen(*text, textstelle, anfrage.varianten);
  // An error body has already become a more exact message in ki_antwort_lesen, which is kept. The
  // bare status number is used when variants came out of the body despite an error status.
  if (status >= 400 && varianten) return std::unexpected(fmt::format("Der KI-Server antwortet mit Fehler {}", status));
  return varianten;
}

KiVarianten ki_antwort_lesen(std::string_view koerper, std::string_view textstelle, std::uint64_t varianten) {
  const json wert = json::parse(koerper, nullptr, false);
  if (wert.is_discarded()) return std::unexpected("Unlesbare Antwort vom KI-Server");
  if (wert.is_object() && wert.contains("error")) {
    const json& fehler = wert["error"];
    // Stands when "error" is neither a string nor an object with a string "message".
    std::string text = "unbekannter Fehler";
    if (fehler.is_object() && fehler.contains("message") && fehler["message"].is_string())
      text = fehler["message"].get<std::string>();
    else if (fehler.is_string())
      text = fehler.get<std::string>();
    return std::unexpected(fmt::format("KI-Server: {}", text));
  }
  // The checks run before the access, since reading a missing place of a const json is not
  // allowed.
  const json::json_pointer zeiger("/choices/0/message/content");
  if (!wert.is_object() || !wert.contains(zeiger) || !wert[zeiger].is_string()) return std::unexpected("Der KI-Server lieferte keine Antwort");
  // The message content is itself JSON written as a string, so it needs a second parse.
  const json inhalt = json::parse(wert[zeiger].get<std::string>(), nullptr, false);
  if (inhalt.is_discarded())
    return std::unexpected("Das Modell hat kein gültiges JSON geliefert – bitte erneut versuchen");
  if (!inhalt.is_object() || !inhalt.contains("varianten") || !inhalt["varianten"].is_array())
    return std::unexpected("Das Modell hat keine Varianten geliefert – bitte erneut versuchen");
  const std::size_t grenze = varianten == 0 ? 1 : varianten;
  const std::string_view gesendet = kern::trimmen(textstelle);
  std::vector<std::string> ergebnis;
  for (const auto& v : inhalt["varianten"]) {
    // Counts accepted variants, not those received. With varianten = 2 and "A" sent, the list "A",
    // " B ", "B", "C", "D" gives "B" and "C".
    if (ergebnis.size() >= grenze) break;
    if (!v.is_string()) continue;
    const std::string text(kern::trimmen(v.get_ref<const std::string&>()));
    if (text.empty() || text == gesendet || std::ranges::find(ergebnis, text) != ergebnis.end()) continue;
    ergebnis.push_back(text);
  }
  // A list with nothing usable in it is reported as an error, so a successful result holds at
  // least one variant.
  if (ergebnis.empty()) return std::unexpected("Das Modell sieht hier keinen Verbesserungsbedarf");
  return ergebnis;
}

}  // namespace app
