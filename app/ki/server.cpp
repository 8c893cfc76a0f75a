/*
 * Starts the AI server as a child process for one model and hands back the process together with
 * the key it was given. The installed program and the model file are checked first, then a fresh
 * random key is made, then the log is opened, and only then is the child started. Each failure
 * ends the start with a German text for the user.
 */
#include "app/ki/server.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>

#include "kern/io/benutzerordner.hpp"
#include "kern/io/datei.hpp"
#include "kern/io/fehler.hpp"
#include "plattform/prozess/kind.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

// Our descriptor of the log; the child has its own copies.
class Protokoll {
 public:
  // Without a data folder, or when opening fails, the descriptor stays -1 and the start goes on
  // with that value.
  Protokoll() {
    if (const auto daten = kern::daten_ordner()) {
      fd_ = ::open((*daten / "llama-server.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    }
  }
  ~Protokoll() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor a second time.
  Protokoll(const Protokoll&) = delete;
  Protokoll& operator=(const Protokoll&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

}  // namespace

std::expected<std::string, std::string> ki_schluessel_erzeugen() {
  const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(fmt::format("Kein Zufallsschlüssel erzeugbar: {}", kern::systemfehler_text(errno)));
  unsigned char bytes[16];
  std::size_t gelesen = 0;
  int fehler = 0;
  while (gelesen < sizeof bytes) {
    const ssize_t n = ::read(fd, bytes + gelesen, sizeof bytes - gelesen);
    // A signal can interrupt the read before any byte arrives; it is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A read that returns 0 sets no errno, so an early end is reported as EIO.
      fehler = n < 0 ? errno : EIO;
      break;
    }
    gelesen += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (fehler != 0) return std::unexpected(fmt::format("Kein Zufallsschlüssel erzeugbar: {}", kern::systemfehler_text(fehler)));
  std::string text;
  // The leading zero keeps two digits for each byte: 10 becomes "0a", which makes 32 digits in
  // all.
  for (const unsigned char b : bytes) text += fmt::format("{:02x}", b);
  return text;
}

std::expected<KiProzess, std::string> ki_server_starten(const KiModell& modell, std::uint16_t port) {
  const auto programm = ki_server_pfad();
  if (!programm) return std::unexpected("Das KI-Programm ist nicht installiert.");
  const auto datei = modell_pfad(modell.datei);
  if (!datei || !kern::ist_datei(*datei)) return std::unexpected("Das Modell ist nicht heruntergeladen.");
  const std::string ordner = programm->parent_path().string();
  auto schluessel = ki_schluessel_erzeugen();
  if (!schluessel) return std::unexpected(schluessel.error());
  // Opened only after the checks above, so a refused start leaves the previous log as it was. The
  // object lives until the function returns, which keeps the descriptor open while the child is
  // started.
  const Protokoll protokoll;
  prozess::Start start{
      .programm = *programm,
      .argumente = {"-m", datei->string(), "--alias", modell.id, "--host", "127.0.0.1", "--port", std::to_string(port),
                    "-ngl", "99", "-c", "4096", "-np", "1", "--no-webui"},
      .umgebung = prozess::umgebung_mit({{"LD_LIBRARY_PATH", ordner}, {"LLAMA_API_KEY", *schluessel}}),
      .ordner = ordner,
      .protokoll = protokoll.fd()};
  auto kind = prozess::Kind::starten(start);
  if (!kind) {
    return std::unexpected(
        fmt::format("Der KI-Server ließ sich nicht starten: {}", kern::systemfehler_text(kind.error())));
  }
  return KiProzess{modell.id, std::move(*schluessel), std::move(*kind)};
}

}  // namespace app
