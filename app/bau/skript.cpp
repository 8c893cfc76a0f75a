#include "app/bau/skript.hpp"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "kern/io/fehler.hpp"
#include "kern/io/prozess.hpp"
#include "kern/text/unicode.hpp"
#include "plattform/prozess/kind.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds TAKT{100};

std::optional<std::string> gueltige_variable(const char* name) {
  const char* wert = std::getenv(name);
  if (!wert || !kern::ist_gueltiges_utf8(wert)) return std::nullopt;
  return std::string(wert);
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

// Cancelled by the author, or nobody listens any more (the stream is gone).
bool abgebrochen(const SkriptAuftrag& auftrag) {
  return (auftrag.abbrechen && auftrag.abbrechen->load()) || auftrag.stopp.stop_requested();
}

// Polls every 100 ms; the exit code, or nothing for a signal, a cancel or a failed query.
std::optional<std::int32_t> warten(prozess::Kind& kind, const SkriptAuftrag& auftrag) {
  for (;;) {
    if (abgebrochen(auftrag)) {
      // Its own process group: cancelling ends whatever the script started as well.
      kind.gruppe_toeten();
      kind.warten(std::chrono::seconds(5));
      auftrag.senden(SkriptZeile{"— abgebrochen —"});
      return std::nullopt;
    }
    if (const auto ende = kind.warten(TAKT, TAKT)) return ende->code;
  }
}

// What the script wrote before it ended is in the pipes already; a moment to read it is enough.
constexpr std::chrono::milliseconds NACHLESEN{500};

// The run ends with the script's own process. A process it left running in the background
// (a watcher) may hold the pipes for hours: its output is no longer read once the moment is over.
void leser_abwarten(prozess::Leser& aus, prozess::Leser& fehler) {
  const auto frist = std::chrono::steady_clock::now() + NACHLESEN;
  while ((!aus.fertig() || !fehler.fertig()) && std::chrono::steady_clock::now() < frist)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  aus.anhalten();
  fehler.anhalten();
}

}  // namespace

prozess::Leser rohr_lesen(const SkriptSender& senden, int rohr) {
  return prozess::Leser(
      rohr,
      [senden, zeile = std::string()](std::string_view stueck) mutable {
        const auto abschicken = [&] {
          const bool offen = senden(SkriptZeile{std::string(kern::rechts_trimmen(kern::utf8_bereinigen(zeile)))});
          zeile.clear();
          return offen;
        };
        if (stueck.empty()) return zeile.empty() || abschicken();
        for (const char c : stueck) {
          zeile += c;
          if (c == '\n' && !abschicken()) return false;
        }
        return true;
      },
      8192);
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
  const std::string pfad = werkzeug_suchpfad();
  prozess::Start start{.programm = programm_aufloesen(auftrag.programm, pfad),
                       .argumente = auftrag.args,
                       .umgebung = prozess::umgebung_mit({{"PYTHONUTF8", "1"}, {"PYTHONIOENCODING", "utf-8"}, {"PATH", pfad}}),
                       .ausgabe = prozess::Strom::Rohr,
                       .fehler = prozess::Strom::Rohr};
  if (!auftrag.ordner.empty()) start.ordner = auftrag.ordner;
  auto kind = prozess::Kind::starten(start);
  if (!kind) {
    auftrag.senden(SkriptZeile{
        fmt::format("Start fehlgeschlagen: {} ({})", auftrag.programm, kern::systemfehler_text(kind.error()))});
    auftrag.senden(SkriptEnde{std::nullopt});
    return;
  }
  std::optional<std::int32_t> code;
  {
    auto aus = rohr_lesen(auftrag.senden, kind->ausgabe_nehmen());
    auto fehler = rohr_lesen(auftrag.senden, kind->fehler_nehmen());
    code = warten(*kind, auftrag);
    leser_abwarten(aus, fehler);
  }
  auftrag.senden(SkriptEnde{code});
}

}  // namespace app
