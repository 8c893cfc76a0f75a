// Checking the Rust and shell listings of a book with 300 listings on four workers, beside the
// same rustc and shell calls made one after another.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <mutex>

#include "kern/codepruefung/auftrag.hpp"
#include "kern/codepruefung/pruefordner.hpp"
#include "kern/codepruefung/rust.hpp"
#include "kern/codepruefung/shell_art.hpp"
#include "kern/skriptpruefung/skript.hpp"
#include "zeitenbericht.hpp"

namespace {

// Remainder 0 gives Rust, 1 gives bash and 2 gives sh, so there are 100 of each. The index is
// written into every text, so no two listings are equal.
std::vector<kern::Codeblock> listings() {
  std::vector<kern::Codeblock> liste;
  for (std::size_t i = 0; i < 300; ++i) {
    if (i % 3 == 0)
      liste.push_back({"k", "K", "rust", "rust", fmt::format("let wert_{} = vec![1, 2, 3].iter().sum::<i32>();\n", i), i + 1});
    else
      liste.push_back({"k", "K", i % 3 == 1 ? "bash" : "sh", "bash",
                       fmt::format("for f in /tmp/*; do\n  echo \"{} $f\"\ndone\n", i), i + 1});
  }
  return liste;
}

void BM_Vier_Arbeiter(benchmark::State& state) {
  const auto liste = listings();
  // Made before the loop, so that setting up the folder is not timed.
  const auto ordner = kern::pruefordner();
  for (auto _ : state) {
    std::mutex sperre;
    std::size_t fertig = 0;
    kern::codebloecke_pruefen(liste, "2021", *ordner, 4, [&](const kern::CodeBefund&) {
      // The callback may run on several workers at once, so the count needs the lock.
      std::lock_guard lock(sperre);
      ++fertig;
    }, nullptr);
    benchmark::DoNotOptimize(fertig);
  }
}

void BM_Nacheinander(benchmark::State& state) {
  const auto liste = listings();
  const auto ordner = kern::pruefordner();
  for (auto _ : state) {
    for (const auto& block : liste) {
      // The block's language picks the checker; edition "2021" matches the run with four workers,
      // so both give rustc the same task.
      auto ergebnis = kern::shell_art(block.sprache) ? kern::skript_pruefen(block, *ordner, std::chrono::seconds(20))
                                                     : kern::rust_pruefen(block, "2021", *ordner, std::chrono::seconds(60));
      benchmark::DoNotOptimize(ergebnis);
    }
  }
}

// One pass already covers all 300 listings. The fixed count also becomes part of the reported
// name, "/iterations:1", which main looks up, so change both together.
BENCHMARK(BM_Vier_Arbeiter)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Nacheinander)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    const double vier = bank::zeit(z, "BM_Vier_Arbeiter/iterations:1"), nach = bank::zeit(z, "BM_Nacheinander/iterations:1");
    // Above 1 the workers are faster: 10 s against 40 s one after another prints 4.00.
    if (vier > 0) fmt::print("300 Listings: vier Arbeiter {:.1f} s, nacheinander {:.1f} s, Verhältnis {:.2f}\n", vier, nach, nach / vier);
  });
}
