/*
 * Downloads a file with libcurl into a partial file, checks it and moves it to its target.
 * herunterladen runs the steps in order: measure what an earlier run left, fetch the rest through
 * uebertragen, compare the size, hash the whole file, rename. libcurl passes the body to
 * koerper_schreiben, which hands it to the Uebertragung that owns the file descriptor and the byte
 * count. One Melder serves both transfer and hashing, so they share one throttle. Errors come back
 * as German text for the user.
 */
#include "app/download.hpp"

#include <curl/curl.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>
#include <vector>

#include "kern/io/fehler.hpp"
#include "kern/text/dezimal.hpp"
#include "kern/text/unicode.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

// One MiB, used both as the receive buffer asked of libcurl and as the read size when hashing.
constexpr std::size_t STUECK = 1 << 20;
constexpr auto TAKT = std::chrono::milliseconds(250);

using Uhr = std::chrono::steady_clock;

std::string pfad_text(const fs::path& pfad) { return kern::utf8_bereinigen(pfad.string()); }

std::string unvollstaendig(std::uint64_t erhalten, std::uint64_t erwartet) {
  return fmt::format("Der Download ist unvollständig ({} von {}). Erneut versuchen setzt ihn fort.", groesse_text(erhalten),
                     groesse_text(erwartet));
}

// A report at most every 250 ms.
class Melder {
 public:
  // Keeps a reference to the caller's callback and so must not outlive it. The clock starts here,
  // so gedrosselt stays silent for the first 250 ms.
  explicit Melder(const FortschrittMelden& melden) : melden_(melden), zuletzt_(Uhr::now()) {}
  void sofort(Fortschritt f) {
    zuletzt_ = Uhr::now();
    if (melden_) melden_(f);
  }
  void gedrosselt(Fortschritt f) {
    if (Uhr::now() - zuletzt_ >= TAKT) sofort(std::move(f));
  }

 private:
  const FortschrittMelden& melden_;
  Uhr::time_point zuletzt_;
};

// The state of one transfer, reached from libcurl's callback by pointer. datei stays -1 until the
// first body bytes arrive or the transfer ends, and fertig counts the bytes in the file, resumed
// ones included.
struct Uebertragung {
  CURL* curl = nullptr;
  fs::path teil;
  std::uint64_t vorhanden = 0;
  std::uint64_t groesse = 0;
  std::string bezeichnung;
  Melder* melder = nullptr;
  int datei = -1;
  std::uint64_t fertig = 0;
  std::optional<std::string> eigener_fehler;  // set when we stopped the transfer ourselves

  ~Uebertragung() {
    if (datei >= 0) ::close(datei);
  }

  // Resume only when the server answered the range; otherwise the whole file comes anew.
  bool oeffnen() {
    // The status is known only once the reply has begun, which is why opening waits for the first
    // write. With 300 bytes present, a 206 appends and counts from 300, while a 200 truncates and
    // counts from 0.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    const bool anhaengen = vorhanden > 0 && status == 206;
    datei = ::open(teil.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (anhaengen ? O_APPEND : O_TRUNC), 0644);
    if (datei < 0) {
      eigener_fehler = fmt::format("Datei {} nicht schreibbar: {}", pfad_text(teil), kern::systemfehler_text(errno));
      return false;
    }
    fertig = anhaengen ? vorhanden : 0;
    return true;
  }

  // Never past the expected size: a server that sends more (or without end) would fill the disk.
  bool schreiben(const char* daten, std::size_t laenge) {
    if (datei < 0 && !oeffnen()) return false;
    // With groesse 100, fertig 90 and laenge 20 there is room for 10: those are written, and the
    // error names the 110 sent. The min keeps the unsigned subtraction from wrapping.
    const bool zu_viel = laenge > groesse - std::min(fertig, groesse);
    const std::uint64_t gesendet = fertig + laenge;
    if (zu_viel) laenge = static_cast<std::size_t>(groesse - std::min(fertig, groesse));
    while (laenge > 0) {
      const ssize_t n = ::write(datei, daten, laenge);
      if (n <= 0) {
        if (n < 0 && errno == EINTR) continue;
        // A write that takes 0 bytes would repeat without end, so it is reported as a full disk.
        const int e = n < 0 ? errno : ENOSPC;
        eigener_fehler = fmt::format("Schreiben fehlgeschlagen (genug Speicherplatz?): {}", kern::systemfehler_text(e));
        return false;
      }
      daten += n;
      laenge -= static_cast<std::size_t>(n);
      fertig += static_cast<std::uint64_t>(n);
    }
    if (zu_viel) {
      eigener_fehler = unvollstaendig(gesendet, groesse);
      return false;
    }
    melder->gedrosselt({fmt::format("{} … {} von {}", bezeichnung, groesse_text(fertig), groesse_text(groesse)),
                        static_cast<float>(static_cast<double>(fertig) / static_cast<double>(groesse))});
    return true;
  }
};

// libcurl passes 1 as the second argument, so laenge is the byte count. Returning 0 for a
// non-empty block makes libcurl abort the transfer.
std::size_t koerper_schreiben(char* daten, std::size_t, std::size_t laenge, void* nutzer) {
  auto* u = static_cast<Uebertragung*>(nutzer);
  return u->schreiben(daten, laenge) ? laenge : 0;
}

std::expected<void, std::string> uebertragen(const std::string& adresse, Uebertragung& u, const Downloadgrenzen& grenzen) {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return std::unexpected("Download fehlgeschlagen: libcurl nicht verfügbar");
  u.curl = curl.get();
  char fehlerpuffer[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, adresse.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  // The first address may be plain http, but a redirect is followed only to https.
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // A status of 400 or above ends the transfer as an error, so the server's error page does not
  // land in the partial file.
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(grenzen.verbindung.count() * 1000));
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, grenzen.mindestrate);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(grenzen.hoechstens_langsam.count()));
  curl_easy_setopt(c, CURLOPT_BUFFERSIZE, static_cast<long>(STUECK));
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, fehlerpuffer);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, koerper_schreiben);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &u);
  // With 300 bytes present this asks for "300-", everything from offset 300 to the end.
  const std::string bereich = fmt::format("{}-", u.vorhanden);
  if (u.vorhanden > 0) curl_easy_setopt(c, CURLOPT_RANGE, bereich.c_str());
  const CURLcode ergebnis = curl_easy_perform(c);
  // Comes before the look at ergebnis, because a stop from our own callback shows there only as a
  // general write error.
  if (u.eigener_fehler) return std::unexpected(*u.eigener_fehler);
  if (ergebnis == CURLE_HTTP_RETURNED_ERROR) {
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    return std::unexpected(fmt::format("Download fehlgeschlagen: Der Server antwortet mit HTTP-Status {}.", status));
  }
  if (ergebnis != CURLE_OK) {
    const std::string text = fehlerpuffer[0] ? fehlerpuffer : curl_easy_strerror(ergebnis);
    // Once the partial file is open, what came so far stays and the next run resumes from it.
    if (u.datei >= 0) return std::unexpected(fmt::format("Verbindung abgebrochen (erneut versuchen setzt fort): {}", text));
    return std::unexpected(fmt::format("Download fehlgeschlagen: {}", text));
  }
  // A reply without a body never reaches the callback, so the file is created or truncated here.
  if (u.datei < 0 && !u.oeffnen()) return std::unexpected(*u.eigener_fehler);
  return {};
}

// Reads the file from its start, so bytes kept from an earlier run are checked too. The result is
// lowercase hex, 64 characters for SHA-256.
std::expected<std::string, std::string> sha256_berechnen(const fs::path& pfad, std::uint64_t groesse, Melder& melder) {
  const int datei = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
  if (datei < 0) return std::unexpected(kern::systemfehler_text(errno));
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> kontext(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  EVP_DigestInit_ex(kontext.get(), EVP_sha256(), nullptr);
  std::vector<unsigned char> puffer(STUECK);
  std::uint64_t gelesen = 0;
  for (;;) {
    const ssize_t n = ::read(datei, puffer.data(), puffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, since close may overwrite errno.
      const int e = errno;
      ::close(datei);
      return std::unexpected(kern::systemfehler_text(e));
    }
    if (n == 0) break;
    EVP_DigestUpdate(kontext.get(), puffer.data(), static_cast<std::size_t>(n));
    gelesen += static_cast<std::uint64_t>(n);
    melder.gedrosselt({"Datei wird geprüft …", static_cast<float>(static_cast<double>(gelesen) / static_cast<double>(groesse))});
  }
  ::close(datei);
  unsigned char wert[EVP_MAX_MD_SIZE];
  unsigned int laenge = 0;
  EVP_DigestFinal_ex(kontext.get(), wert, &laenge);
  std::string hex;
  for (unsigned int i = 0; i < laenge; ++i) hex += fmt::format("{:02x}", wert[i]);
  return hex;
}

// A missing or unreadable file counts as 0 bytes, which herunterladen treats as nothing to resume.
std::uint64_t dateigroesse(const fs::path& pfad) {
  std::error_code fehler;
  const auto groesse = fs::file_size(pfad, fehler);
  return fehler ? 0 : groesse;
}

bool gleich_ohne_gross_klein(std::string_view a, std::string_view b) {
  return kern::klein(a) == kern::klein(b);
}

}  // namespace

std::string groesse_text(std::uint64_t bytes) {
  if (bytes < 1'000'000'000) return fmt::format("{} MB", std::llround(static_cast<double>(bytes) / 1e6));
  return fmt::format("{} GB", kern::dezimal(static_cast<double>(bytes) / 1e9, 1));
}

fs::path teildatei(const fs::path& ziel) {
  fs::path teil = ziel;
  teil += ".teil";
  return teil;
}

std::expected<void, std::string> herunterladen(const std::string& adresse, const fs::path& ziel, std::uint64_t groesse,
                                               std::string_view sha256, const std::string& bezeichnung,
                                               const FortschrittMelden& melden, const Downloadgrenzen& grenzen) {
  std::error_code fehler;
  const fs::path ordner = ziel.parent_path();
  if (!ordner.empty()) fs::create_directories(ordner, fehler);
  if (fehler) return std::unexpected(fmt::format("Ordner {} nicht anlegbar: {}", pfad_text(ordner), kern::systemfehler_text(fehler)));
  const fs::path teil = teildatei(ziel);
  std::uint64_t vorhanden = dateigroesse(teil);
  // A partial file longer than the target cannot be resumed. One of exactly the right size skips
  // the transfer and goes straight to the digest.
  if (vorhanden > groesse) {
    fs::remove(teil, fehler);
    vorhanden = 0;
  }
  Melder melder(melden);
  if (vorhanden != groesse) {
    melder.sofort({fmt::format("{} …", bezeichnung), std::nullopt});
    Uebertragung u{.teil = teil, .vorhanden = vorhanden, .groesse = groesse, .bezeichnung = bezeichnung, .melder = &melder,
                   .eigener_fehler = std::nullopt};
    if (auto ergebnis = uebertragen(adresse, u, grenzen); !ergebnis) return ergebnis;
  }
  const std::uint64_t erhalten = dateigroesse(teil);
  if (erhalten != groesse) {
    return std::unexpected(unvollstaendig(erhalten, groesse));
  }
  const auto summe = sha256_berechnen(teil, groesse, melder);
  if (!summe) return std::unexpected(summe.error());
  if (!gleich_ohne_gross_klein(*summe, sha256)) {
    // If the file stayed, the next run would find it complete, skip the transfer and fail on the
    // same digest again.
    fs::remove(teil, fehler);
    return std::unexpected(
        "Die heruntergeladene Datei ist beschädigt oder verändert (Prüfsumme stimmt nicht) und wurde gelöscht.");
  }
  // Both names lie in the same folder, so the rename needs no copying, and the target name never
  // shows a half-written file.
  fs::rename(teil, ziel, fehler);
  if (fehler) return std::unexpected(fmt::format("Datei nicht abschließbar: {}", kern::systemfehler_text(fehler)));
  return {};
}

}  // namespace app
