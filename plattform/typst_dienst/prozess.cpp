#include "plattform/typst_dienst/prozess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fmt/format.h>

namespace typst_dienst {

namespace {

constexpr std::size_t FEHLERAUSGABE_REST = 4000;

void schliessen(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

std::vector<char*> zeiger(const std::vector<std::string>& texte) {
  std::vector<char*> z;
  for (const auto& t : texte) z.push_back(const_cast<char*>(t.c_str()));
  z.push_back(nullptr);
  return z;
}

// Writes without the process-wide SIGPIPE: a dead reader shows as EPIPE.
ssize_t schreiben_ohne_sigpipe(int fd, const char* daten, std::size_t menge) {
  sigset_t pipe, alt;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, &alt);
  ssize_t geschrieben = ::write(fd, daten, menge);
  int fehler = errno;
  if (geschrieben < 0 && fehler == EPIPE) {
    timespec null{};
    sigtimedwait(&pipe, nullptr, &null);
  }
  pthread_sigmask(SIG_SETMASK, &alt, nullptr);
  errno = fehler;
  return geschrieben;
}

int restzeit_ms(std::chrono::steady_clock::time_point frist) {
  auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(frist - std::chrono::steady_clock::now());
  return rest.count() <= 0 ? 0 : static_cast<int>(std::min<long long>(rest.count(), 60'000));
}

}  // namespace

std::expected<std::unique_ptr<Kindprozess>, std::string> Kindprozess::starten(
    const std::vector<std::string>& argumente, const std::vector<std::string>& umgebung,
    const std::filesystem::path& ordner) {
  int ein[2], aus[2], err[2], meldung[2];
  if (::pipe2(ein, O_CLOEXEC) != 0) return std::unexpected(std::strerror(errno));
  ::pipe2(aus, O_CLOEXEC);
  ::pipe2(err, O_CLOEXEC);
  ::pipe2(meldung, O_CLOEXEC);
  auto argv = zeiger(argumente);
  auto envp = zeiger(umgebung);
  std::string ordnertext = ordner.string();

  pid_t kennung = ::fork();
  if (kennung == 0) {
    ::setpgid(0, 0);
    ::dup2(ein[0], 0);
    ::dup2(aus[1], 1);
    ::dup2(err[1], 2);
    if (::chdir(ordnertext.c_str()) == 0) ::execve(argv[0], argv.data(), envp.data());
    int fehler = errno;
    ssize_t ignoriert = ::write(meldung[1], &fehler, sizeof fehler);
    (void)ignoriert;
    ::_exit(127);
  }
  int startfehler = kennung < 0 ? errno : 0;
  ::close(ein[0]);
  ::close(aus[1]);
  ::close(err[1]);
  ::close(meldung[1]);
  if (kennung > 0) {
    ::setpgid(kennung, kennung);
    int fehler = 0;
    if (::read(meldung[0], &fehler, sizeof fehler) == sizeof fehler) startfehler = fehler;
  }
  ::close(meldung[0]);

  auto prozess = std::unique_ptr<Kindprozess>(new Kindprozess());
  prozess->kennung_ = kennung;
  prozess->eingabe_ = ein[1];
  prozess->ausgabe_ = aus[0];
  prozess->fehler_ = err[0];
  if (kennung < 0) prozess->beendet_ = true;
  if (startfehler != 0) {
    prozess->beenden();
    return std::unexpected(fmt::format("{}: {}", argumente[0], std::strerror(startfehler)));
  }
  ::fcntl(prozess->eingabe_, F_SETFL, O_NONBLOCK);
  ::fcntl(prozess->fehler_, F_SETFL, O_NONBLOCK);
  return prozess;
}

Kindprozess::~Kindprozess() { beenden(); }

bool Kindprozess::laeuft() {
  if (beendet_) return false;
  if (::waitpid(kennung_, &status_, WNOHANG) == kennung_) beendet_ = true;
  return !beendet_;
}

std::string Kindprozess::ende_text() {
  if (!beendet_ && ::waitpid(kennung_, &status_, 0) == kennung_) beendet_ = true;
  if (WIFSIGNALED(status_)) return fmt::format("Signal {}", WTERMSIG(status_));
  return fmt::format("Exit-Code {}", WEXITSTATUS(status_));
}

void Kindprozess::beenden() {
  if (kennung_ > 0 && !beendet_) {
    ::kill(-kennung_, SIGKILL);
    if (::waitpid(kennung_, &status_, 0) == kennung_) beendet_ = true;
  }
  schliessen(eingabe_);
  schliessen(ausgabe_);
  schliessen(fehler_);
}

bool Kindprozess::fehlerausgabe_lesen() {
  char puffer[4096];
  ssize_t n = ::read(fehler_, puffer, sizeof puffer);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return false;
  if (n <= 0) {
    schliessen(fehler_);
    return false;
  }
  fehlerausgabe_.append(puffer, static_cast<std::size_t>(n));
  if (fehlerausgabe_.size() > FEHLERAUSGABE_REST) {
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
    auto rahmen = leser_.naechster();
    if (!rahmen) return std::unexpected(Fehlschlag{Stoerung::Protokoll, rahmen.error()});
    if (*rahmen && gesendet == anfrage.size()) return std::move(**rahmen);

    pollfd fds[3] = {{ausgabe_, POLLIN, 0}, {fehler_, POLLIN, 0}, {-1, POLLOUT, 0}};
    if (gesendet < anfrage.size()) fds[2].fd = eingabe_;
    int bereit = ::poll(fds, 3, restzeit_ms(frist));
    if (bereit < 0 && errno == EINTR) continue;
    if (bereit == 0 && std::chrono::steady_clock::now() >= frist) {
      return std::unexpected(Fehlschlag{Stoerung::Zeitablauf, {}});
    }
    if (fds[1].revents != 0) fehlerausgabe_lesen();
    if (fds[2].revents & (POLLERR | POLLHUP)) return std::unexpected(Fehlschlag{Stoerung::Ende, {}, false});
    if (fds[2].revents & POLLOUT) {
      ssize_t n = schreiben_ohne_sigpipe(eingabe_, anfrage.data() + gesendet, anfrage.size() - gesendet);
      if (n < 0 && errno != EAGAIN && errno != EINTR) return std::unexpected(Fehlschlag{Stoerung::Ende, {}, false});
      if (n > 0) gesendet += static_cast<std::size_t>(n);
    }
    if (fds[0].revents != 0 && !ausgabe_lesen()) {
      while (fehler_ >= 0 && fehlerausgabe_lesen()) {
      }
      return std::unexpected(Fehlschlag{Stoerung::Ende, {}, gesendet == anfrage.size()});
    }
  }
}

}  // namespace typst_dienst
