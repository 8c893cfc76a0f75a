#include "plattform/prozess/lauf.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "plattform/prozess/leser.hpp"

namespace prozess {

namespace {

using Uhr = std::chrono::steady_clock;

Uhr::time_point frist_nach(std::chrono::nanoseconds zeitlimit) {
  const auto jetzt = Uhr::now();
  if (zeitlimit >= Uhr::time_point::max() - jetzt) return Uhr::time_point::max();
  return jetzt + std::chrono::duration_cast<Uhr::duration>(zeitlimit);
}

// Writes the whole text, then closes the pipe. A child that stops reading ends the writing
// with EPIPE: SIGPIPE stays blocked on this thread, so it never reaches the workbench. The pipe
// does not block, so that a stop request is seen while the child reads nothing.
void alles_schreiben(std::stop_token stopp, int fd, const std::string& text) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  std::string_view rest = text;
  while (!rest.empty() && !stopp.stop_requested()) {
    pollfd warte{fd, POLLOUT, 0};
    const int bereit = ::poll(&warte, 1, 50);
    if (bereit < 0 && errno != EINTR) break;
    if (bereit <= 0) continue;
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  ::close(fd);
}

// What is left of the time until the deadline, at most an hour at a time (a run without a limit
// has its deadline at the end of time).
std::chrono::milliseconds rest_bis(Uhr::time_point frist) {
  const auto jetzt = Uhr::now();
  if (frist <= jetzt) return std::chrono::milliseconds(0);
  return std::min<std::chrono::milliseconds>(std::chrono::ceil<std::chrono::milliseconds>(frist - jetzt),
                                             std::chrono::hours(1));
}

bool ende_abwarten(Kind& kind, Uhr::time_point frist, std::chrono::milliseconds takt) {
  while (!kind.warten(rest_bis(frist), takt))
    if (Uhr::now() >= frist) return false;
  return true;
}

bool leser_abwarten(const Leser& aus, const Leser& fehler, Uhr::time_point frist, std::chrono::milliseconds takt) {
  while (!aus.fertig() || !fehler.fertig()) {
    if (Uhr::now() >= frist) return false;
    std::this_thread::sleep_for(std::min(takt, rest_bis(frist)));
  }
  return true;
}

// After the group was killed, its pipes close at once; what was still in them is read.
constexpr std::chrono::seconds NACHLESEN{1};

}  // namespace

std::expected<Lauf, std::error_code> ausfuehren(Start start, std::optional<std::string> eingabe,
                                                std::chrono::nanoseconds zeitlimit, std::chrono::milliseconds takt) {
  start.eingabe = eingabe ? Strom::Rohr : Strom::Leer;
  start.ausgabe = Strom::Rohr;
  start.fehler = Strom::Rohr;
  auto kind = Kind::starten(start);
  if (!kind) return std::unexpected(kind.error());

  const auto frist = frist_nach(zeitlimit);
  Lauf lauf;
  std::jthread schreiber;
  if (eingabe) schreiber = std::jthread(alles_schreiben, kind->eingabe_nehmen(), std::move(*eingabe));
  Leser aus(kind->ausgabe_nehmen(), [&](std::string_view s) { return lauf.ausgabe.append(s), true; });
  Leser fehler(kind->fehler_nehmen(), [&](std::string_view s) { return lauf.fehler.append(s), true; });

  if (!ende_abwarten(*kind, frist, takt)) {
    lauf.zeitueberschreitung = true;
    kind->gruppe_toeten();
    kind->warten(std::chrono::seconds(5));
  }
  // Children the program left behind may still hold its output open; they belong to its group.
  const auto lesefrist = lauf.zeitueberschreitung ? Uhr::now() + NACHLESEN : frist;
  if (!leser_abwarten(aus, fehler, lesefrist, takt)) {
    lauf.zeitueberschreitung = true;
    kind->gruppe_toeten();
    leser_abwarten(aus, fehler, Uhr::now() + NACHLESEN, takt);
  }
  schreiber = {};
  aus.anhalten();
  fehler.anhalten();
  lauf.ende = kind->ende().value_or(Ende{});
  return lauf;
}

}  // namespace prozess
