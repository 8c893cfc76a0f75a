// Twenty distinct diagrams through mermaid_svg with an empty cache, beside a Node script that
// draws them in the same Chromium directly (the anchor), and the same twenty from the cache.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "anker_lauf.hpp"
#include "satz/mermaid/mermaid.hpp"
#include "zeitenbericht.hpp"

namespace {

// Measures drawing Mermaid diagrams three ways: by the program's own function with new sources, by
// an external script given the same sources, and by the own function with sources it has already
// drawn. All three take their input from diagramme(), whose run number decides whether a source is
// new: runs 1 to 5 serve the cold benchmark and the script, run 0 belongs to the cached one. main
// then sets the cold time against the script's.
constexpr int laeufe = 5;

// Twenty diagrams of seven kinds; the run number in a comment makes every run's sources new.
std::vector<std::string> diagramme(int lauf) {
  std::vector<std::string> liste;
  for (int i = 0; i < 20; ++i) {
    std::string q;
    // With i from 0 to 19, the first six kinds come three times and the Gantt chart twice; i
    // inside each text keeps diagrams of one kind distinct.
    switch (i % 7) {
      case 0: q = fmt::format("graph LR\n  A{0}[Quelle] --> B{0}{{Prüfung}}\n  B{0} -->|ja| C{0}[Satz]\n  B{0} -->|nein| D{0}[Fehler]", i); break;
      case 1: q = fmt::format("sequenceDiagram\n  Autor->>Werkbank: Kapitel {0}\n  Werkbank-->>Autor: PDF {0}", i); break;
      case 2: q = fmt::format("classDiagram\n  Tier{0} <|-- Hund{0}\n  Tier{0} : +String name", i); break;
      case 3: q = fmt::format("stateDiagram-v2\n  [*] --> Entwurf{0}\n  Entwurf{0} --> Satz{0}\n  Satz{0} --> [*]", i); break;
      case 4: q = fmt::format("erDiagram\n  KUNDE{0} ||--o{{ AUFTRAG{0} : gibt", i); break;
      case 5: q = fmt::format("pie title Anteile {0}\n  \"Rust\" : {1}\n  \"Dart\" : 40", i, 10 + i); break;
      // The day digit stays between 1 and 9, so the fixed 0 before it gives a valid day: i = 6
      // yields 07, i = 13 yields 05.
      default: q = fmt::format("gantt\n  title Plan {0}\n  dateFormat YYYY-MM-DD\n  section Satz\n  Kapitel : a1, 2024-01-0{1}, 3d", i, 1 + i % 9);
    }
    liste.push_back(fmt::format("%% Lauf {}\n{}", lauf, q));
  }
  return liste;
}

void BM_MermaidKalt(benchmark::State& state) {
  // One untimed drawing comes first, so that the costs of a first call do not fall into the timed
  // runs.
  if (!satz::mermaid_svg("graph LR\n  Aufwaermen-->Start", false)) state.SkipWithError("Mermaid fehlgeschlagen");
  int lauf = 1;
  for (auto _ : state) {
    for (const auto& q : diagramme(lauf)) {
      if (!satz::mermaid_svg(q, false)) state.SkipWithError("Mermaid fehlgeschlagen");
    }
    ++lauf;
  }
}

void BM_MermaidAusDemZwischenspeicher(benchmark::State& state) {
  const auto liste = diagramme(0);
  for (const auto& q : liste) satz::mermaid_svg(q, false);
  for (auto _ : state) {
    for (const auto& q : liste) benchmark::DoNotOptimize(satz::mermaid_svg(q, false));
  }
}

void BM_MermaidNodeDirekt(benchmark::State& state) {
  nlohmann::json eingabe = nlohmann::json::array();
  for (int lauf = 1; lauf <= laeufe; ++lauf) eingabe.push_back(diagramme(lauf));
  bank::anker_zeiten_melden(state, bank::node_anker("mermaid_direkt.mjs", eingabe.dump()));
}

BENCHMARK(BM_MermaidKalt)->Iterations(laeufe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MermaidNodeDirekt)->UseManualTime()->Iterations(laeufe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MermaidAusDemZwischenspeicher)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    // Google Benchmark appends the fixed iteration count and the manual timing to the names, so
    // the 5 here must follow laeufe.
    bank::verhaeltnisse_drucken(z, "BM_MermaidNodeDirekt/iterations:5/manual_time", {"BM_MermaidKalt/iterations:5"});
    fmt::print("20 Diagramme aus dem Zwischenspeicher: {:.4f} ms (Ziel unter 1 ms); kalt Ziel höchstens 1,25 × Anker\n",
               bank::zeit(z, "BM_MermaidAusDemZwischenspeicher"));
  });
}
