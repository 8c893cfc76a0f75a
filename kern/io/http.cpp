/*
 * Sends one HTTP request through libcurl and returns either the whole answer or an error sorted by
 * kind. The small builders prepare a request, http_senden turns it into options and runs the
 * transfer, and the two callbacks fill one Empfang during it. That object lives on the stack of
 * http_senden, which works because curl_easy_perform returns only when the transfer is over. The
 * remaining functions read a header or the text from the finished answer.
 */
#include "kern/io/http.hpp"

#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>
#include <mutex>

#include "kern/text/unicode.hpp"

namespace kern {
namespace {

void curl_vorbereiten() {
  static std::once_flag einmal;
  // Global initialisation must not run twice at once; call_once lets one thread do it while others
  // wait for it to finish.
  std::call_once(einmal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Empfang {
  std::string koerper;
  std::size_t hoechstens;
  bool zu_gross = false;
  HttpFelder kopfzeilen;
};

// libcurl calls this for each chunk of the body. Returning fewer bytes than were offered makes it
// abort the transfer, and zu_gross records why.
std::size_t koerper_empfangen(char* daten, std::size_t groesse, std::size_t anzahl, void* ziel) {
  auto* empfang = static_cast<Empfang*>(ziel);
  std::size_t n = groesse * anzahl;
  // The body never exceeds the limit, so the subtraction cannot wrap. With a limit of 100 and 90
  // bytes held, a chunk of 10 is taken and one of 11 is refused.
  if (n > empfang->hoechstens - empfang->koerper.size()) {
    empfang->zu_gross = true;
    return 0;
  }
  empfang->koerper.append(daten, n);
  return n;
}

std::size_t kopf_empfangen(char* daten, std::size_t groesse, std::size_t anzahl, void* ziel) {
  auto* empfang = static_cast<Empfang*>(ziel);
  std::size_t n = groesse * anzahl;
  std::string_view zeile(daten, n);
  // A new status line (after a 100 Continue or a redirect) starts a new set of headers.
  if (zeile.starts_with("HTTP/")) empfang->kopfzeilen.clear();
  // Only the first colon divides, so "Host: a:80" keeps "a:80" as its value. Lines without a
  // colon, such as the blank one after the headers, are passed over but still reported as
  // consumed.
  std::size_t doppelpunkt = zeile.find(':');
  if (doppelpunkt != std::string_view::npos) {
    std::string_view wert = zeile.substr(doppelpunkt + 1);
    while (!wert.empty() && (wert.front() == ' ' || wert.front() == '\t')) wert.remove_prefix(1);
    while (!wert.empty() && (wert.back() == '\r' || wert.back() == '\n' || wert.back() == ' ')) wert.remove_suffix(1);
    empfang->kopfzeilen.emplace_back(std::string(zeile.substr(0, doppelpunkt)), std::string(wert));
  }
  return n;
}

HttpFehler fehler_aus(CURLcode code, const Empfang& empfang, std::size_t hoechstens) {
  // This test must come first: libcurl reports the aborted transfer as a plain write error, which
  // would otherwise end up in the default case.
  if (empfang.zu_gross) {
    return {HttpFehlerArt::ZuGross, 0, fmt::format("Die Antwort ist größer als {} Bytes", hoechstens)};
  }
  switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
      return {HttpFehlerArt::Verbindung, 0, fmt::format("Verbindung fehlgeschlagen: {}", curl_easy_strerror(code))};
    case CURLE_OPERATION_TIMEDOUT:
      return {HttpFehlerArt::Zeitueberschreitung, 0, "Zeitüberschreitung"};
    default:
      return {HttpFehlerArt::Protokoll, 0, fmt::format("HTTP-Fehler: {}", curl_easy_strerror(code))};
  }
}

using Kopfliste = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

}  // namespace

std::expected<HttpAntwort, HttpFehler> http_senden(const HttpAnfrage& anfrage) {
  curl_vorbereiten();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
  if (!handle) return std::unexpected(HttpFehler{HttpFehlerArt::Protokoll, 0, "HTTP-Client nicht verfügbar"});
  CURL* h = handle.get();
  Empfang empfang{.koerper = {}, .hoechstens = anfrage.hoechstens, .zu_gross = false, .kopfzeilen = {}};
  Kopfliste kopf(nullptr, curl_slist_free_all);
  for (const auto& [name, wert] : anfrage.kopfzeilen) {
    std::string zeile = fmt::format("{}: {}", name, wert);
    curl_slist* neu = curl_slist_append(kopf.get(), zeile.c_str());
    // curl_slist_append returns the head of the extended list, or null on failure with the old
    // list intact. The release before the reset keeps the list from being freed while it is still
    // in use.
    if (neu) {
      kopf.release();
      kopf.reset(neu);
    }
  }
  std::string bereich;
  // The bytes 0 and 99 give "0-99"; a first byte of 500 alone gives "500-", which means up to the
  // end. A last byte without a first one has no effect.
  if (anfrage.erstes_byte) {
    bereich = anfrage.letztes_byte ? fmt::format("{}-{}", *anfrage.erstes_byte, *anfrage.letztes_byte)
                                   : fmt::format("{}-", *anfrage.erstes_byte);
  }
  curl_easy_setopt(h, CURLOPT_URL, anfrage.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // The limit covers the whole transfer, including the connection; libcurl takes 0 as no limit.
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(anfrage.zeitlimit.count()));
  curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, anfrage.methode.c_str());
  // The custom method changes only the word that is sent. Without this option libcurl would wait
  // for a body that an answer to HEAD does not have.
  if (anfrage.methode == "HEAD") curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
  if (anfrage.koerper) {
    // libcurl does not copy the body, so it must stay unchanged until the transfer ends. The
    // explicit size lets it contain zero bytes.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, anfrage.koerper->data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(anfrage.koerper->size()));
  }
  if (kopf) curl_easy_setopt(h, CURLOPT_HTTPHEADER, kopf.get());
  if (!bereich.empty()) curl_easy_setopt(h, CURLOPT_RANGE, bereich.c_str());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, koerper_empfangen);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &empfang);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, kopf_empfangen);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &empfang);

  CURLcode code = curl_easy_perform(h);
  if (code != CURLE_OK) return std::unexpected(fehler_aus(code, empfang, anfrage.hoechstens));
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  // For libcurl a 404 is a successful transfer, so the status is judged here. Redirects are not
  // followed, and a 302 comes back as an ordinary answer.
  if (status >= 400 && !anfrage.fehlerstatus_lesen) return std::unexpected(HttpFehler{HttpFehlerArt::Status, status, fmt::format("http status: {}", status)});
  return HttpAntwort{status, std::move(empfang.kopfzeilen), std::move(empfang.koerper)};
}

HttpAnfrage http_get(std::string url) {
  HttpAnfrage anfrage;
  anfrage.url = std::move(url);
  return anfrage;
}

HttpAnfrage http_post_formular(std::string url, const HttpFelder& felder) {
  HttpAnfrage anfrage;
  anfrage.methode = "POST";
  anfrage.url = std::move(url);
  anfrage.kopfzeilen.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  anfrage.koerper = formular_kodieren(felder);
  return anfrage;
}

// The text is sent as given, without a check that it is JSON.
HttpAnfrage http_post_json(std::string url, std::string json_text) {
  HttpAnfrage anfrage;
  anfrage.methode = "POST";
  anfrage.url = std::move(url);
  anfrage.kopfzeilen.emplace_back("Content-Type", "application/json");
  anfrage.koerper = std::move(json_text);
  return anfrage;
}

namespace {

// Encodes byte by byte for a form: "a b/ü" becomes "a+b%2F%C3%BC", as ü has two bytes in UTF-8.
void kodiert_anhaengen(std::string& ziel, std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  // The bytes must be unsigned, or those from 0x80 up could give a negative index into hex.
  for (unsigned char c : text) {
    bool bleibt = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  std::string_view("!()*-._~").find(static_cast<char>(c)) != std::string_view::npos;
    if (bleibt) {
      ziel += static_cast<char>(c);
    } else if (c == ' ') {
      ziel += '+';
    } else {
      ziel += '%';
      ziel += hex[c >> 4];
      ziel += hex[c & 0xF];
    }
  }
}

// Folds only ASCII letters, independent of the locale, which is enough for header names.
bool gleich_ohne_fall(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto klein_ascii = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (klein_ascii(a[i]) != klein_ascii(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string formular_kodieren(const HttpFelder& felder) {
  std::string ergebnis;
  for (const auto& [name, wert] : felder) {
    // After the first field the result holds at least its "=", so this test works even when name
    // and value are empty.
    if (!ergebnis.empty()) ergebnis += '&';
    kodiert_anhaengen(ergebnis, name);
    ergebnis += '=';
    kodiert_anhaengen(ergebnis, wert);
  }
  return ergebnis;
}

// Returns the first match when a header occurs several times. The view points into the answer,
// which must outlive it.
std::optional<std::string_view> kopfzeile(const HttpAntwort& antwort, std::string_view name) {
  for (const auto& [n, wert] : antwort.kopfzeilen) {
    if (gleich_ohne_fall(n, name)) return std::string_view(wert);
  }
  return std::nullopt;
}

std::expected<std::string, std::string> antwort_text(HttpAntwort antwort) {
  if (!ist_gueltiges_utf8(antwort.koerper)) return std::unexpected("Die Antwort ist kein gültiger UTF-8-Text");
  // A member is not moved on return by itself; the explicit move avoids copying a large body.
  return std::move(antwort.koerper);
}

}  // namespace kern
