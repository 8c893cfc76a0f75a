#pragma once
// The client of an AI server with an OpenAI-style chat interface: the probe of its model list,
// the state line made from it, and one rephrase request with its answer read back. The calls
// block and keep nothing, so they run in one-shot jobs.
#include <chrono>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "kern/io/http.hpp"

namespace app {

using KiModelle = std::expected<std::vector<std::string>, std::string>;
using KiVarianten = std::expected<std::vector<std::string>, std::string>;

struct KiAnfrage {
  std::string url;
  std::string schluessel = {};  // the local server's key; may be empty
  std::string modell;
  std::string sprache;
  std::string aufgabe;
  std::uint64_t varianten = 3;
  float temperatur = 0.7f;
};

// White space trimmed, then every trailing "/" removed.
std::string ki_adresse(std::string_view url);

// Whether the address names the loopback host (localhost, 127.x.x.x, ::1). The key belongs to
// the server on this machine and is sent nowhere else.
bool lokale_adresse(std::string_view adresse);

// The port of the address's host part; 8089 when it names none.
std::uint16_t ki_port(std::string_view url);

std::string ki_fehler_text(std::string_view adresse, const kern::HttpFehler& fehler);

// The ids of the server's model list, sorted; an empty list when it has none loaded.
KiModelle ki_server_erkennen(std::string_view url, std::string_view schluessel,
                             std::chrono::milliseconds zeitlimit = std::chrono::seconds(5));

std::optional<std::string> modell_id_lesen(const nlohmann::json& eintrag);

// Names compared trimmed and without one trailing ":latest".
bool modellname_gleich(std::string_view a, std::string_view b);

struct KiServerStand {
  std::string text;
  bool bereit = false;
  bool operator==(const KiServerStand&) const = default;
};

KiServerStand ki_server_zustand(const KiModelle& probe, std::string_view modell);

// The compact JSON body of one rephrase request.
std::string ki_anfrage_koerper(const KiAnfrage& anfrage, std::string_view textstelle,
                               std::optional<std::string_view> pruefhinweis);

KiVarianten ki_anfrage(const KiAnfrage& anfrage, std::string_view textstelle,
                       std::optional<std::string_view> pruefhinweis,
                       std::chrono::milliseconds zeitlimit = std::chrono::seconds(600));

// The variants of a chat answer: trimmed, without blanks, repeats and the text that was sent,
// at most as many as were asked for (one when none).
KiVarianten ki_antwort_lesen(std::string_view koerper, std::string_view textstelle, std::uint64_t varianten);

}  // namespace app
