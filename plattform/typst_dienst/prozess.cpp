/*
 * Runs one child process with three pipes and exchanges frames with it. austauschen is the core: a
 * single poll loop sends the request, feeds the output to the frame reader and collects error
 * output, all against one deadline. Doing these together keeps both sides from blocking on a full
 * pipe. The object is meant for one exchange at a time, since reader and error text are shared
 * state without a lock.
 */
#include "plattform/typst_dienst/prozess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include <fmt/format.h>

namespace typst_dienst {

namespace {

constexpr std::size_t FEHLERAUSGABE_REST = 4000;
// Node.js ends at once on SIGTERM; a service stuck in a compile gets its SIGKILL soon after.
constexpr std::chrono::milliseconds GNADENFRIST{500};

void schliessen(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Writes without the process-wide SIGPIPE: a dead reader shows as EPIPE.
ssize_t schreiben_ohne_sigpipe(int fd, const char* daten, std::size_t menge) {
  sigset_t pipe, alt;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, &alt);
  ssize_t geschrieben = ::write(fd, daten, menge);
  int fehler = errno;
  // The failed write leaves a SIGPIPE pending for this thread. It is taken off with a zero wait
  // before the old mask returns, or it would be delivered then and by default end the program.
  if (geschrieben < 0 && fehler == EPIPE) {
    timespec null{};
    sigtimedwait(&pipe, nullptr, &null);
  }
  pthread_sigmask(SIG_SETMASK, &alt, nullptr);
  // The calls in between may change errno, and the caller decides by it.
  errno = fehler;
  return geschrieben;
}

int restzeit_ms(std::chrono::steady_clock::time_point frist) {
  auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(frist - std::chrono::steady_clock::now());
  // Capped so that the value fits poll's int. A limit of 3 minutes is waited out in rounds of at
  // most 60,000 ms; the loop checks the real deadline after each.
  return rest.count() <= 0 ? 0 : static_cast<int>(std::min<long long>(rest.count(), 60'000));
}

}  // namespace

std::expected<std::unique_ptr<Kindprozess>, std::string> Kindprozess::starten(
    const std::vector<std::string>& argumente, const std::vector<std::string>& umgebung,
    const std::filesystem::path& ordner) {
  // The first argument is the program, the rest are its arguments; an empty list throws.
  prozess::Start start{.programm = argumente.at(0),
                       .argumente = std::vector<std::string>(argumente.begin() + 1, argumente.end()),
                       .umgebung = umgebung,
                       .ordner = ordner,
                       .eingabe = prozess::Strom::Rohr,
                       .ausgabe = prozess::Strom::Rohr,
                       .fehler = prozess::Strom::Rohr};
  auto kind = prozess::Kind::starten(start);
  if (!kind) return std::unexpected(fmt::format("{}: {}", argumente[0], kind.error().message()));
  return std::unique_ptr<Kindprozess>(new Kindprozess(std::move(*kind)));
}

// Input and error output are made non-blocking: a large request is written in parts, and the error
// output can be drained until nothing is left.
Kindprozess::Kindprozess(prozess::Kind kind)
    : kind_(std::move(kind)),
      eingabe_(kind_.eingabe_nehmen()),
      ausgabe_(kind_.ausgabe_nehmen()),
      fehler_(kind_.fehler_nehmen()) {
  ::fcntl(eingabe_, F_SETFL, O_NONBLOCK);
  ::fcntl(fehler_, F_SETFL, O_NONBLOCK);
}

Kindprozess::~Kindprozess() { beenden(); }

bool Kindprozess::laeuft() { return kind_.laeuft(); }

std::string Kindprozess::ende_text() {
  // Its output has closed, so it is ending; the wait only covers the last moments of that.
  const auto ende = kind_.warten(std::chrono::seconds(5));
  return ende ? ende->text() : "läuft noch";
}

// Closed descriptors become -1, so a repeated call does not close a number that has since been
// reused.
void Kindprozess::beenden() {
  kind_.beenden(GNADENFRIST);
  schliessen(eingabe_);
  schliessen(ausgabe_);
  schliessen(fehler_);
}
bool Kindprozess::fehlerausgabe_lesen() {
  char puffer[4096];
  ssize_t n = ::read(fehler_, puffer, sizeof puffer);
  // Nothing to read right now; the pipe stays open, unlike at its end or on a real error below.
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return false;
  if (n <= 0) {
    schliessen(fehler_);
    return false;
  }
  fehlerausgabe_.append(puffer, static_cast<std::size_t>(n));
  if (fehlerausgabe_.size() > FEHLERAUSGABE_REST) {
    // Drops the oldest bytes: the reason for a crash usually stands at the end.
    fehlerausgabe_.erase(0, fehlerausgabe_.size() - FEHLERAUSGABE_REST);
  }
  return true;
}

bool Kindprozess::ausgabe_lesen() {
  char puffer[65536];
  ssize_t n = ::read(ausgabe_, puffer, sizeof puffer);
  if (n <= 0) return false;
  leser_.hinzufuegen(std::string_view(puffer, static_cast<std::size_t>(n)));
  return true;
}

std::expected<Rahmen, Fehlschlag> Kindprozess::austauschen(std::string_view anfrage,
                                                          std::chrono::steady_clock::time_point frist) {
  std::size_t gesendet = 0;
  for (;;) {
    // Looks for a complete frame before polling, as an earlier read may already have brought it
    // in.
    auto rahmen = leser_.naechster();
    if (!rahmen) return std::unexpected(Fehlschlag{Stoerung::Protokoll, rahmen.error()});
    if (*rahmen && gesendet == anfrage.size()) return std::move(**rahmen);

    // poll skips negative descriptors, so a closed error output and an input with nothing left to
    // send need no special case.
    pollfd fds[3] = {{ausgabe_, POLLIN, 0}, {fehler_, POLLIN, 0}, {-1, POLLOUT, 0}};
    if (gesendet < anfrage.size()) fds[2].fd = eingabe_;
    int bereit = ::poll(fds, 3, restzeit_ms(frist));
    if (bereit < 0 && errno == EINTR) continue;
    if (bereit == 0 && std::chrono::steady_clock::now() >= frist) {
      return std::unexpected(Fehlschlag{Stoerung::Zeitablauf, {}});
    }
    if (fds[1].revents != 0) fehlerausgabe_lesen();
    // The reader of the request is gone. The final false marks it as not delivered, which allows
    // Dienst to send it again to a new process.
    if (fds[2].revents & (POLLERR | POLLHUP)) return std::unexpected(Fehlschlag{Stoerung::Ende, {}, false});
    if (fds[2].revents & POLLOUT) {
      ssize_t n = schreiben_ohne_sigpipe(eingabe_, anfrage.data() + gesendet, anfrage.size() - gesendet);
      if (n < 0 && errno != EAGAIN && errno != EINTR) return std::unexpected(Fehlschlag{Stoerung::Ende, {}, false});
      // A pipe may take only part of the data; the next round goes on from there.
      if (n > 0) gesendet += static_cast<std::size_t>(n);
    }
    if (fds[0].revents != 0 && !ausgabe_lesen()) {
      // Collects the last error lines, which abbruch_text quotes.
      while (fehler_ >= 0 && fehlerausgabe_lesen()) {
      }
      // Counts as delivered only if every byte was written; after that the service may have acted
      // on the request.
      return std::unexpected(Fehlschlag{Stoerung::Ende, {}, gesendet == anfrage.size()});
    }
  }
}

}  // namespace typst_dienst
