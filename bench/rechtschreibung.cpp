// The unknown words of a 20,000-word chapter, with the verdict cache empty (cold) and filled
// (warm), beside `hunspell -l` on the same prose. hunspell loads its dictionary on every run,
// so its bare load time is measured too, and the cold figure is also given with our load.
// hunspell's tokenizer slows down on long lines, so it also gets the words one per line.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <fcntl.h>
#include <map>
#include <string>
#include <vector>

#include "app/rechtschreibung/laden.hpp"
#include "app/rechtschreibung/woerter.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/io/datei.hpp"
#include "kern/text/unicode.hpp"
#include "zeitenbericht.hpp"

// Compares the program's spell checker with the hunspell command on one generated German chapter.
// wortschatz() draws words from the installed dictionary, kapitel_bauen() strings them into prose,
// and two accessors keep one chapter and one loaded checker for the whole process. The own checks
// differ in what they start with: an emptied cache, a freshly loaded checker or a filled cache.
// The hunspell runs each start a new process and differ in their input file: the prose, one word
// per line, or nothing. main subtracts the empty run's time to set checking against checking.
extern char** environ;

namespace {

constexpr int woerter_im_kapitel = 20'000;
const char* const woerterbuch = "/usr/share/hunspell/de_DE";

// Words of the German dictionary, every 25th entry without its affix flags.
std::vector<std::string> wortschatz() {
  std::string dic = kern::datei_lesen(std::string(woerterbuch) + ".dic").value_or("");
  std::vector<std::string> woerter;
  std::size_t zeile = 0;
  // The first line of a .dic file holds the entry count and is skipped. If the file could not be
  // read, find gives npos, npos + 1 wraps to 0, and the loop does not run on the empty text.
  for (std::size_t anfang = dic.find('\n') + 1; anfang < dic.size(); ++zeile) {
    std::size_t ende = dic.find('\n', anfang);
    if (ende == std::string::npos) ende = dic.size();
    // The slash found may belong to a later line, or there may be none; the minimum with the
    // line's end covers both. Haus/EPS gives Haus.
    std::string wort = dic.substr(anfang, std::min(dic.find('/', anfang), ende) - anfang);
    anfang = ende + 1;
    bool schlicht = wort.size() > 2 && wort.find_first_of("-.0123456789 \t") == std::string::npos;
    // zeile counts refused entries too, so a refused 25th entry is not replaced by its neighbour.
    if (zeile % 25 == 0 && schlicht) woerter.push_back(wort);
  }
  return woerter;
}

// Prose with a Zipf-like spread of words, about 2 % of them misspelled, in paragraphs.
std::string kapitel_bauen() {
  std::vector<std::string> schatz = wortschatz();
  // The fixed seed makes the text identical on every run with the same dictionary, so figures can
  // be compared between runs.
  std::uint64_t zustand = 42;
  auto zufall = [&] {
    zustand = zustand * 6364136223846793005ULL + 1442695040888963407ULL;
    return double(zustand >> 11) / double(1ULL << 53);
  };
  std::string text = "## Ein Kapitel zum Messen\n\n";
  for (int i = 0; i < woerter_im_kapitel; ++i) {
    double u = zufall();
    // Cubing u favours the front of the list: u = 0.5 lands at one eighth of it, so about half of
    // the draws come from the first eighth. As u stays below 1, the index stays below the list's
    // size.
    std::string wort = schatz[std::size_t(double(schatz.size()) * u * u * u)];
    if (zufall() < 0.02 && wort.size() > 4) std::swap(wort[1], wort[2]);
    text += wort;
    if (i % 80 == 79) {
      text += ".\n\n";
    } else {
      // Inside a paragraph a sentence ends where i % 12 is 11 and a comma follows where i % 7 is
      // 6; where both fall together, as at i = 83, the full stop wins.
      text += i % 12 == 11 ? ". " : (i % 7 == 6 ? ", " : " ");
    }
  }
  return text;
}

const std::string& kapitel() {
  static const std::string text = kapitel_bauen();
  return text;
}

const std::shared_ptr<app::Rechtschreibpruefer>& pruefer() {
  static const auto geladen = app::woerterbuch_laden("de-DE", "").value();
  return geladen;
}

void cache_leeren() {
  // The cache is cleared under the checker's own lock; the dictionary stays loaded, which
  // separates BM_Kalt from BM_KaltMitLaden.
  std::lock_guard sperre(pruefer()->pruef_sperre);
  pruefer()->pruef_cache.clear();
}

void BM_Kalt(benchmark::State& state) {
  app::Woertermenge eigene;
  std::size_t unbekannt = 0;
  for (auto _ : state) {
    state.PauseTiming();
    cache_leeren();
    state.ResumeTiming();
    unbekannt = app::kapitel_pruefen(pruefer(), kapitel(), eigene).size();
  }
  state.counters["woerter"] = double(kern::woerter_zaehlen(kapitel()));
  state.counters["unbekannt"] = double(unbekannt);
}

void BM_KaltMitLaden(benchmark::State& state) {
  app::Woertermenge eigene;
  for (auto _ : state) {
    auto frisch = app::woerterbuch_laden("de-DE", "").value();
    benchmark::DoNotOptimize(app::kapitel_pruefen(frisch, kapitel(), eigene).size());
  }
}

void BM_Warm(benchmark::State& state) {
  app::Woertermenge eigene;
  app::kapitel_pruefen(pruefer(), kapitel(), eigene);
  for (auto _ : state) benchmark::DoNotOptimize(app::kapitel_pruefen(pruefer(), kapitel(), eigene).size());
}

// `hunspell -l` with the file as its input; its list of unknown words goes nowhere.
void hunspell_l(const std::string& eingabe) {
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_addopen(&aktionen, 0, eingabe.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
  std::vector<const char*> argumente = {"hunspell", "-d", woerterbuch, "-i", "utf-8", "-l", nullptr};
  pid_t pid = -1;
  if (posix_spawnp(&pid, "hunspell", &aktionen, nullptr, const_cast<char**>(argumente.data()), environ) == 0) {
    int status = 0;
    // Waiting for the child puts its whole run into the measured time and reaps it before the next
    // one starts.
    waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&aktionen);
}

void BM_HunspellL(benchmark::State& state) {
  testhilfe::TempOrdner ordner;
  testhilfe::datei_schreiben(ordner / "kapitel.txt", kapitel());
  for (auto _ : state) hunspell_l((ordner / "kapitel.txt").string());
}

void BM_HunspellLWortzeilen(benchmark::State& state) {
  testhilfe::TempOrdner ordner;
  std::string zeilen;
  kern::woerter_durchlaufen(kapitel(), [&](std::string_view wort) {
    zeilen += wort;
    zeilen += '\n';
  });
  testhilfe::datei_schreiben(ordner / "woerter.txt", zeilen);
  for (auto _ : state) hunspell_l((ordner / "woerter.txt").string());
}

void BM_HunspellLaden(benchmark::State& state) {
  // With no words to check, what remains is process start and dictionary load.
  testhilfe::TempOrdner ordner;
  testhilfe::datei_schreiben(ordner / "leer.txt", "");
  for (auto _ : state) hunspell_l((ordner / "leer.txt").string());
}

BENCHMARK(BM_Kalt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KaltMitLaden)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Warm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HunspellL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HunspellLWortzeilen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HunspellLaden)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    const double kalt = bank::zeit(z, "BM_Kalt"), mit_laden = bank::zeit(z, "BM_KaltMitLaden"), warm = bank::zeit(z, "BM_Warm");
    const double hunspell = bank::zeit(z, "BM_HunspellL"), zeilen = bank::zeit(z, "BM_HunspellLWortzeilen");
    const double laden = bank::zeit(z, "BM_HunspellLaden");
    if (hunspell <= 0 || zeilen <= laden) return;
    fmt::print("hunspell -l: {:.1f} ms, ein Wort je Zeile {:.1f} ms, davon Laden {:.1f} ms\n", hunspell, zeilen, laden);
    // For example, 30 ms cold against 200 ms for hunspell with 50 ms of load is 30 / 150 = 0.20.
    fmt::print("kalt {:.1f} ms: Verhältnis {:.2f} zu hunspell -l ohne Laden ({:.1f} ms), {:.2f} zu einem Wort je Zeile ({:.1f} ms)\n",
               kalt, kalt / (hunspell - laden), hunspell - laden, kalt / (zeilen - laden), zeilen - laden);
    fmt::print("kalt mit Laden {:.1f} ms: Verhältnis {:.2f} zu hunspell -l, {:.2f} zu einem Wort je Zeile\n", mit_laden,
               mit_laden / hunspell, mit_laden / zeilen);
    fmt::print("warm {:.2f} ms (Ziel unter 20 ms)\n", warm);
  });
}
