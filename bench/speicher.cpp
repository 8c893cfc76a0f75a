// Saving one changed 200 KB part with its numbered backup; a literal search across three
// volumes of 300,000 words each, read from disk and as one keystroke of the search dialog does it
// (the open volume and the other two held in memory), beside "grep -F -c" over the same files;
// comparing two 50 KB
// versions of a chapter passage by passage.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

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

void BM_SucheDreiBaendeTastendruck(benchmark::State& state) {
  const auto& b = baende();
  auto geladen = kern::suche::baende_laden(b.baende);
  if (!geladen) state.SkipWithError("load failed");
  const kern::Buch offen = std::move(geladen->front().buch);
  geladen->erase(geladen->begin());
  const kern::suche::Suchoptionen optionen{.gross_klein = true};
  std::size_t treffer = 0;
  for (auto _ : state) {
    auto hier = kern::suche::band_durchsuchen(offen, "Seltenheitswort", "", optionen, std::nullopt);
    auto weitere = kern::suche::alle_baende_durchsuchen(*geladen, "Seltenheitswort", "", optionen);
    treffer = (hier ? hier->size() : 0) + (weitere ? weitere->size() : 0);
    benchmark::DoNotOptimize(treffer);
  }
  state.counters["treffer"] = static_cast<double>(treffer);
}
BENCHMARK(BM_SucheDreiBaendeTastendruck)->Unit(benchmark::kMillisecond);

void BM_GrepDreiBaende(benchmark::State& state) {
  const auto& b = baende();
  std::vector<std::string> argumente{"grep", "-F", "-c", "Seltenheitswort"};
  argumente.insert(argumente.end(), b.dateien.begin(), b.dateien.end());
  std::vector<char*> argv;
  for (std::string& a : argumente) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t kind = 0;
    if (posix_spawnp(&kind, "grep", &aktionen, nullptr, argv.data(), environ) != 0) state.SkipWithError("no grep");
    int status = 0;
    ::waitpid(kind, &status, 0);
  }
  posix_spawn_file_actions_destroy(&aktionen);
}
BENCHMARK(BM_GrepDreiBaende)->Unit(benchmark::kMillisecond);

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

BENCHMARK_MAIN();
