#include "app/bau/skript.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "kern/io/fehler.hpp"
#include "kern/io/prozess.hpp"
#include "kern/text/unicode.hpp"

extern char** environ;

namespace app {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> gueltige_variable(const char* name) {
  const char* wert = std::getenv(name);
  if (!wert || !kern::ist_gueltiges_utf8(wert)) return std::nullopt;
  return std::string(wert);
}

std::vector<std::string> umgebung(const std::string& pfad) {
  const std::vector<std::pair<std::string, std::string>> zusatz{
      {"PYTHONUTF8", "1"}, {"PYTHONIOENCODING", "utf-8"}, {"PATH", pfad}};
  std::vector<std::string> liste;
  for (char** e = environ; *e; ++e) {
    const std::string_view eintrag(*e);
    bool ersetzt = false;
    for (const auto& [name, _] : zusatz) ersetzt = ersetzt || eintrag.starts_with(name + "=");
    if (!ersetzt) liste.emplace_back(eintrag);
  }
  for (const auto& [name, wert] : zusatz) liste.push_back(name + "=" + wert);
  return liste;
}

// The program on the child's PATH; a name with "/" stays as it is.
fs::path programm_aufloesen(const std::string& programm, const std::string& pfad) {
  if (programm.find('/') != std::string::npos) return programm;
  std::vector<fs::path> ordner;
  std::string_view rest = pfad;
  while (!rest.empty()) {
    const auto schnitt = rest.find(':');
    if (const auto eintrag = rest.substr(0, schnitt); !eintrag.empty()) ordner.emplace_back(eintrag);
    if (schnitt == std::string_view::npos) break;
    rest.remove_prefix(schnitt + 1);
  }
  return kern::programm_suchen(programm, ordner).value_or(fs::path(programm));
}

struct Gestartet {
  pid_t pid;
  int aus;
  int fehler;
};

std::optional<Gestartet> starten(const SkriptAuftrag& auftrag, int& fehlernummer) {
  int aus[2], fehler[2];
  if (::pipe2(aus, O_CLOEXEC) != 0) {
    fehlernummer = errno;
    return std::nullopt;
  }
  if (::pipe2(fehler, O_CLOEXEC) != 0) {
    fehlernummer = errno;
    ::close(aus[0]);
    ::close(aus[1]);
    return std::nullopt;
  }
  const std::string pfad = werkzeug_suchpfad();
  const fs::path programm = programm_aufloesen(auftrag.programm, pfad);
  // Its own process group: cancelling ends whatever the script started as well.
  const auto env = umgebung(pfad);
  kern::Kindstart kind{programm.string(), false, auftrag.args, &env, std::nullopt, -1, aus[1], fehler[1]};
  if (!auftrag.ordner.empty()) kind.ordner = fs::path(auftrag.ordner);
  const auto gestartet = kern::kind_starten(kind);
  const pid_t pid = gestartet ? *gestartet : -1;
  const int start = gestartet ? 0 : gestartet.error();
  ::close(aus[1]);
  ::close(fehler[1]);
  if (start != 0) {
    fehlernummer = start;
    ::close(aus[0]);
    ::close(fehler[0]);
    return std::nullopt;
  }
  return Gestartet{pid, aus[0], fehler[0]};
}

// Polls every 100 ms; the exit code, or nothing for a signal, a cancel or a failed query.
std::optional<std::int32_t> warten(pid_t pid, const SkriptAuftrag& auftrag) {
  for (;;) {
    if (auftrag.abbrechen && auftrag.abbrechen->load()) {
      ::kill(-pid, SIGKILL);
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      auftrag.senden(SkriptZeile{"— abgebrochen —"});
      return std::nullopt;
    }
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? std::optional<std::int32_t>(WEXITSTATUS(status)) : std::nullopt;
    if (r < 0 && errno != EINTR) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

}  // namespace

void rohr_lesen(const SkriptSender& senden, int rohr) {
  char puffer[8192];
  std::string zeile;
  bool offen = true;
  auto abschicken = [&] {
    offen = senden(SkriptZeile{std::string(kern::rechts_trimmen(kern::utf8_bereinigen(zeile)))});
    zeile.clear();
  };
  while (offen) {
    const ssize_t n = ::read(rohr, puffer, sizeof puffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (!zeile.empty()) abschicken();
      break;
    }
    for (ssize_t i = 0; i < n && offen; ++i) {
      zeile += puffer[i];
      if (puffer[i] == '\n') abschicken();
    }
  }
  ::close(rohr);
}

std::string werkzeug_suchpfad() {
  std::vector<std::string> eintraege;
  auto heim = gueltige_variable("HOME");
  if (!heim || heim->empty()) heim = gueltige_variable("USERPROFILE");
  if (heim && !heim->empty()) {
    eintraege.push_back((fs::path(*heim) / ".local/bin").string());
    eintraege.push_back((fs::path(*heim) / ".cargo/bin").string());
  }
  if (const auto pfad = gueltige_variable("PATH")) {
    std::string_view rest = *pfad;
    while (true) {
      const auto schnitt = rest.find(':');
      eintraege.emplace_back(rest.substr(0, schnitt));
      if (schnitt == std::string_view::npos) break;
      rest.remove_prefix(schnitt + 1);
    }
  }
  std::string text;
  for (std::size_t i = 0; i < eintraege.size(); ++i) {
    if (eintraege[i].find(':') != std::string::npos) return "";
    if (i > 0) text += ':';
    text += eintraege[i];
  }
  return text;
}

void skript_ausfuehren(const SkriptAuftrag& auftrag) {
  int fehlernummer = 0;
  const auto kind = starten(auftrag, fehlernummer);
  if (!kind) {
    auftrag.senden(SkriptZeile{
        fmt::format("Start fehlgeschlagen: {} ({})", auftrag.programm, kern::systemfehler_text(fehlernummer))});
    auftrag.senden(SkriptEnde{std::nullopt});
    return;
  }
  std::thread aus(rohr_lesen, auftrag.senden, kind->aus);
  std::thread fehler(rohr_lesen, auftrag.senden, kind->fehler);
  const auto code = warten(kind->pid, auftrag);
  aus.join();
  fehler.join();
  auftrag.senden(SkriptEnde{code});
}

}  // namespace app
