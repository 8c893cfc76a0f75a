#pragma once
// The client side of a LanguageTool server, local or remote: checking one chapter, testing an
// address, and the German texts of failed exchanges. Every call blocks and keeps no state, so
// it runs in a background job; each call has its own HTTP client.
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "kern/io/http.hpp"
#include "kern/sprache/hinweise.hpp"

namespace app {

// Blanks trimmed from both ends, then every trailing "/" removed.
std::string languagetool_adresse(std::string_view adresse);

// The port of the address's host part, 8081 when it names none.
std::uint16_t languagetool_port(std::string_view adresse);

// The address names this machine: "localhost", 127.x.x.x or [::1].
bool languagetool_lokal(std::string_view adresse);

std::expected<std::vector<kern::Sprachhinweis>, std::string> sprachpruefung_anfrage(std::string_view adresse,
                                                                                    std::string_view sprache,
                                                                                    std::string_view text, bool typst);

std::expected<std::string, std::string> languagetool_erkennen(std::string_view adresse);

std::string languagetool_fehlertext(std::string_view adresse, const kern::HttpFehler& fehler);

}  // namespace app
