// Saving one changed 200 KB part with its numbered backup; a literal search across three
// volumes of 300,000 words each, read from disk, and as one keystroke of the search dialog does
// it (the open volume and the other two held in memory) timed in turns with "grep -F -c" over
// the same files and with one read of the texts in memory; a frequent word searched as the
// dialog does at each key in a volume of 330 KB chapters at one, four and sixteen times its
// size, timed in turns with "grep -n -F" whose output is read through a pipe closed after the
// dialog's 2,000 hits; the ratios printed at the end; comparing two 50 KB versions of a chapter
// passage by passage.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/diff.hpp"
#include "kern/speicher/laden.hpp"
#include "kern/speicher/sichern.hpp"
#include "kern/suche/suche.hpp"
#include "kern/text/unicode.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const saetze[] = {
    "Ein Compiler liest den Quelltext und prüft jede **Regel** der Sprache, bevor er Code erzeugt.",
    "Die Funktion `speichern()` schreibt die Datei über eine temporäre Datei und benennt sie um.",
    "Wer mehr wissen will, findet die Einzelheiten im nächsten Kapitel und in der Dokumentation.",
    "Dabei ist *Ausdauer* wichtiger als Tempo, und jeder Schritt wird durch Tests abgesichert.",
};

// Paragraphs of four sentences until the text holds the words asked for.
std::string prosa(std::size_t woerter, int saat) {
  std::string text;
  for (int a = 0; kern::woerter_zaehlen(std::string_view(text)) < woerter; ++a) {
    for (int s = 0; s < 4; ++s) text += std::string(saetze[(a + s + saat) % 4]) + (s == 3 ? "\n\n" : " ");
    if (a % 7 == 3) text += fmt::format("### Abschnitt {}\n\n", a);
  }
  return text;
}

std::string prosa_bytes(std::size_t bytes) {
  std::string text;
  for (int a = 0; text.size() < bytes; ++a)
    text += fmt::format("Absatz {}: {} {}\n\n", a, saetze[a % 4], saetze[(a + 1) % 4]);
  return text;
}

void BM_TeilSichern200KB(benchmark::State& state) {
  testhilfe::TempOrdner ordner;
  const std::string text = "# Teil 1\n\n## Kapitel\n\n" + prosa_bytes(200 * 1024);
  testhilfe::datei_schreiben(ordner / "teil-1.md", text);
  auto buch = kern::buch_laden(ordner.pfad());
  kern::Kapitel& kapitel = buch->teile[0].kapitel[0];
  const std::string basis = kapitel.text;
  const fs::path sicherungen = ordner / ".zandorel" / "backups";
  long n = 0;
  for (auto _ : state) {
    kapitel.text = basis + std::to_string(n++);
    auto ergebnis = kern::teil_sichern(*buch, "teil-1");
    if (!ergebnis || !*ergebnis) state.SkipWithError("save failed");
    if (n % 200 == 0) {
      state.PauseTiming();
      fs::remove_all(sicherungen);
      state.ResumeTiming();
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_TeilSichern200KB)->Unit(benchmark::kMillisecond);

// Three volumes of 300,000 words, each in 12 parts; one rare word in every part.
struct Baende {
  testhilfe::TempOrdner ordner;
  std::vector<kern::suche::Band> baende;
  std::vector<std::string> dateien;
  Baende() {
    for (int b = 0; b < 3; ++b) {
      const fs::path band = ordner / fmt::format("band-{}", b);
      for (int t = 1; t <= 12; ++t) {
        std::string text = fmt::format("# Teil {}\n\n", t);
        for (int k = 0; k < 5; ++k)
          text += fmt::format("## Kapitel {}.{}\n\n", t, k) + prosa(5000, k + t) + "Ein Seltenheitswort steht hier.\n\n";
        const fs::path datei = band / fmt::format("teil-{}.md", t);
        testhilfe::datei_schreiben(datei, text);
        dateien.push_back(datei.string());
      }
      baende.push_back({fmt::format("Band {}", b), band});
    }
  }
};

Baende& baende() {
  static Baende b;
  return b;
}

void BM_SucheDreiBaende(benchmark::State& state) {
  const auto& b = baende();
  std::size_t treffer = 0;
  for (auto _ : state) {
    auto ergebnis = kern::suche::alle_baende_durchsuchen(b.baende, "Seltenheitswort", "", {.gross_klein = true});
    treffer = ergebnis ? ergebnis->size() : 0;
    benchmark::DoNotOptimize(treffer);
  }
  state.counters["treffer"] = static_cast<double>(treffer);
}
BENCHMARK(BM_SucheDreiBaende)->Unit(benchmark::kMillisecond);

// Runs grep with its output read through a pipe, as a reader of its lines has it, and closed
// after as many lines as asked for (all when none): grep then ends at its next write.
class Grep {
 public:
  Grep(std::vector<std::string> optionen, const std::string& wort, const std::vector<std::string>& dateien)
      : argumente_{"grep"} {
    argumente_.insert(argumente_.end(), optionen.begin(), optionen.end());
    argumente_.push_back(wort);
    argumente_.insert(argumente_.end(), dateien.begin(), dateien.end());
    for (std::string& a : argumente_) argv_.push_back(a.data());
    argv_.push_back(nullptr);
  }
  // The lines read; none when grep could not run or failed.
  std::optional<std::size_t> laufen(std::size_t hoechstens = 0) {
    int rohr[2];
    if (::pipe(rohr) != 0) return std::nullopt;
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], 1);
    posix_spawn_file_actions_addclose(&aktionen, rohr[0]);
    pid_t kind = 0;
    const bool gestartet = posix_spawnp(&kind, "grep", &aktionen, nullptr, argv_.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&aktionen);
    ::close(rohr[1]);
    std::size_t zeilen = 0;
    char puffer[1 << 16];
    for (ssize_t n; gestartet && (hoechstens == 0 || zeilen < hoechstens) && (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;)
      zeilen += static_cast<std::size_t>(std::count(puffer, puffer + n, '\n'));
    ::close(rohr[0]);
    if (!gestartet) return std::nullopt;
    int status = 0;
    ::waitpid(kind, &status, 0);
    const bool abgebrochen = WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE;
    if (!abgebrochen && !(WIFEXITED(status) && WEXITSTATUS(status) <= 1)) return std::nullopt;
    return hoechstens == 0 ? zeilen : std::min(zeilen, hoechstens);
  }

 private:
  std::vector<std::string> argumente_;
  std::vector<char*> argv_;
};

// One volume: six parts of one 330 KB chapter each, a frequent word in every paragraph; a larger
// volume has as many chapters more in each part.
std::string langes_kapitel() {
  std::string text;
  for (int a = 0; text.size() < 330 * 1024; ++a) {
    text += fmt::format("Absatz {}: {} {}\n", a, saetze[a % 4], saetze[(a + 2) % 4]);
    if (a % 3 == 0) text += "\n";
  }
  return text;
}

struct GrosserBand {
  testhilfe::TempOrdner ordner;
  std::expected<kern::Buch, std::string> buch;
  std::vector<std::string> dateien;
  explicit GrosserBand(int vielfaches) {
    const std::string kapitel = langes_kapitel();
    for (int t = 1; t <= 6; ++t) {
      std::string text = fmt::format("# Teil {}\n\n", t);
      for (int k = 1; k <= vielfaches; ++k) text += fmt::format("## Kapitel {}.{}\n\n", t, k) + kapitel;
      const fs::path datei = ordner / "band" / fmt::format("teil-{}.md", t);
      testhilfe::datei_schreiben(datei, text);
      dateien.push_back(datei.string());
    }
    buch = kern::buch_laden(ordner / "band");
  }
};

double median(std::vector<double> werte) {
  std::sort(werte.begin(), werte.end());
  return werte.empty() ? 0 : werte[werte.size() / 2];
}

std::map<int, std::pair<double, double>> haeufig_medianwerte;

double ms_seit(std::chrono::steady_clock::time_point anfang) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count();
}

// Each round searches the open volume as one key of the dialog does, then runs grep over the
// same files: the two are timed side by side while the machine's load drifts.
void BM_SucheHaeufigesWort(benchmark::State& state) {
  const int vielfaches = static_cast<int>(state.range(0));
  GrosserBand band(vielfaches);
  if (!band.buch) return state.SkipWithError(band.buch.error().c_str());
  std::size_t kapitel = 0;
  for (const kern::Teil& teil : band.buch->teile) kapitel += teil.kapitel.size();
  if (kapitel != static_cast<std::size_t>(6 * vielfaches)) return state.SkipWithError("chapters missing");
  Grep grep({"-n", "-F"}, "Compiler", band.dateien);
  const kern::suche::Suchoptionen optionen{.gross_klein = true};
  std::vector<double> suche_ms, grep_ms;
  std::size_t treffer = 0, grep_zeilen = 0;
  for (auto _ : state) {
    auto anfang = std::chrono::steady_clock::now();
    auto ergebnis = kern::suche::band_durchsuchen(*band.buch, "Compiler", "", optionen, std::nullopt);
    suche_ms.push_back(ms_seit(anfang));
    if (!ergebnis) return state.SkipWithError("search failed");
    treffer = ergebnis->size();
    anfang = std::chrono::steady_clock::now();
    const auto zeilen = grep.laufen(kern::suche::treffer_hoechstens);
    grep_ms.push_back(ms_seit(anfang));
    if (!zeilen) return state.SkipWithError("grep failed");
    grep_zeilen = *zeilen;
    state.SetIterationTime(suche_ms.back() / 1000.0);
  }
  const double suche = median(suche_ms), mit_grep = median(grep_ms);
  state.counters["treffer"] = static_cast<double>(treffer);
  state.counters["grep_zeilen"] = static_cast<double>(grep_zeilen);
  state.counters["suche_ms"] = suche;
  state.counters["grep_ms"] = mit_grep;
  state.counters["verhaeltnis"] = suche / mit_grep;
  haeufig_medianwerte[vielfaches] = {suche, mit_grep};
}
BENCHMARK(BM_SucheHaeufigesWort)->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

std::optional<std::array<double, 3>> drei_baende_medianwerte;

// A sum over the texts eight bytes at a time: what reading them from memory costs at least.
std::uint64_t lesen(const kern::Buch& buch) {
  std::uint64_t summe = 0;
  for (const kern::Teil& teil : buch.teile)
    for (const kern::Kapitel& kapitel : teil.kapitel) {
      const std::string& t = kapitel.text;
      std::size_t i = 0;
      for (std::uint64_t wort; i + 8 <= t.size(); i += 8) {
        std::memcpy(&wort, t.data() + i, 8);
        summe += wort;
      }
      for (; i < t.size(); ++i) summe += static_cast<unsigned char>(t[i]);
    }
  return summe;
}

// Each round searches as one key of the dialog does (the open volume and the other two held in
// memory), then runs "grep -F -c" over the same files, then reads the texts once.
void BM_SucheDreiBaendeImWechsel(benchmark::State& state) {
  const auto& b = baende();
  auto geladen = kern::suche::baende_laden(b.baende);
  if (!geladen) return state.SkipWithError("load failed");
  const kern::Buch offen = std::move(geladen->front().buch);
  geladen->erase(geladen->begin());
  const kern::suche::Suchoptionen optionen{.gross_klein = true};
  Grep grep({"-F", "-c"}, "Seltenheitswort", b.dateien);
  std::vector<double> suche_ms, grep_ms, lesen_ms;
  std::size_t treffer = 0;
  for (auto _ : state) {
    auto anfang = std::chrono::steady_clock::now();
    auto hier = kern::suche::band_durchsuchen(offen, "Seltenheitswort", "", optionen, std::nullopt);
    auto weitere = kern::suche::alle_baende_durchsuchen(*geladen, "Seltenheitswort", "", optionen);
    suche_ms.push_back(ms_seit(anfang));
    treffer = (hier ? hier->size() : 0) + (weitere ? weitere->size() : 0);
    anfang = std::chrono::steady_clock::now();
    if (!grep.laufen()) return state.SkipWithError("grep failed");
    grep_ms.push_back(ms_seit(anfang));
    anfang = std::chrono::steady_clock::now();
    std::uint64_t summe = lesen(offen);
    for (const auto& band : *geladen) summe += lesen(band.buch);
    benchmark::DoNotOptimize(summe);
    lesen_ms.push_back(ms_seit(anfang));
    state.SetIterationTime(suche_ms.back() / 1000.0);
  }
  drei_baende_medianwerte = std::array{median(suche_ms), median(grep_ms), median(lesen_ms)};
  state.counters["treffer"] = static_cast<double>(treffer);
  state.counters["grep_ms"] = (*drei_baende_medianwerte)[1];
  state.counters["lesen_ms"] = (*drei_baende_medianwerte)[2];
}
BENCHMARK(BM_SucheDreiBaendeImWechsel)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_Vergleich50KB(benchmark::State& state) {
  const std::string alt = prosa_bytes(50 * 1024);
  std::string neu;
  int absatz = 0;
  for (std::string_view rest = alt; !rest.empty(); ++absatz) {
    const std::size_t ende = std::min(rest.find("\n\n"), rest.size());
    std::string stueck(rest.substr(0, ende));
    if (absatz % 10 == 3) stueck.replace(stueck.find("Compiler") == std::string::npos ? 0 : stueck.find("Compiler"), 3, "Übersetzer");
    if (absatz % 25 != 7) neu += stueck + "\n\n";
    rest.remove_prefix(std::min(ende + 2, rest.size()));
  }
  std::size_t passagen = 0;
  for (auto _ : state) {
    const auto vergleich = kern::fassungen_vergleichen(alt, neu);
    passagen = vergleich.size();
    benchmark::DoNotOptimize(passagen);
  }
  state.counters["passagen"] = static_cast<double>(passagen);
}
BENCHMARK(BM_Vergleich50KB)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (const auto& w = drei_baende_medianwerte)
    fmt::print("Suche in drei Bänden im Speicher: {:.2f}× grep -F -c (Median {:.2f} ms zu {:.2f} ms; die Texte einmal "
               "lesen: {:.2f} ms)\n",
               (*w)[0] / (*w)[1], (*w)[0], (*w)[1], (*w)[2]);
  for (const auto& [vielfaches, werte] : haeufig_medianwerte)
    fmt::print("Suche nach einem häufigen Wort, {}× Bandgröße: {:.2f}× grep -n -F bis zur 2000. Zeile (Median {:.2f} ms zu "
               "{:.2f} ms)\n",
               vielfaches, werte.first / werte.second, werte.first, werte.second);
  return 0;
}
