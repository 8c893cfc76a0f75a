#pragma once
// A small blocking HTTP client over libcurl: one call, one exchange. Each call uses its own
// handle, so calls on different threads do not interfere. Only http and https are spoken.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kern {

using HttpFelder = std::vector<std::pair<std::string, std::string>>;

struct HttpAnfrage {
  std::string methode = "GET";
  std::string url;
  HttpFelder kopfzeilen;
  std::optional<std::string> koerper;
  // The whole exchange, connecting included.
  std::chrono::milliseconds zeitlimit{30'000};
  // Bytes from `erstes_byte` on, up to `letztes_byte` inclusive when given ("Range").
  std::optional<std::uint64_t> erstes_byte;
  std::optional<std::uint64_t> letztes_byte;
  // A longer answer body ends the exchange with `ZuGross`.
  std::size_t hoechstens = std::numeric_limits<std::size_t>::max();
  // An answer with status 400 or higher comes back as an answer, body and all, not as `Status`.
  bool fehlerstatus_lesen = false;
};

struct HttpAntwort {
  long status = 0;
  HttpFelder kopfzeilen;  // names as the server wrote them
  std::string koerper;
};

enum class HttpFehlerArt {
  Verbindung,           // no connection, unknown host, broken connection
  Zeitueberschreitung,  // the time limit ran out
  Status,               // an answer with status 400 or higher
  ZuGross,              // the body exceeded the limit
  Protokoll,            // every other failure
};

struct HttpFehler {
  HttpFehlerArt art;
  long status = 0;
  std::string text;  // for an error status: "http status: {}"
};

std::expected<HttpAntwort, HttpFehler> http_senden(const HttpAnfrage& anfrage);

HttpAnfrage http_get(std::string url);
// "application/x-www-form-urlencoded" with the fields in the given order.
HttpAnfrage http_post_formular(std::string url, const HttpFelder& felder);
HttpAnfrage http_post_json(std::string url, std::string json_text);

// Form encoding byte by byte: letters, digits and "!()*-._~" stay, a blank becomes "+",
// every other byte "%XX" with upper-case hex digits; "name=wert" joined by "&".
std::string formular_kodieren(const HttpFelder& felder);

// The first header of that name (compared without regard to ASCII case).
std::optional<std::string_view> kopfzeile(const HttpAntwort& antwort, std::string_view name);

// The body as UTF-8 text; invalid UTF-8 is refused with a German text.
std::expected<std::string, std::string> antwort_text(HttpAntwort antwort);

}  // namespace kern
