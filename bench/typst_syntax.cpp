// Parsing a Typst chapter of 50 to 400 KB (linear in the size; 200 KB is the figure that counts),
// beside the anchor of counting the same chapter's words (the least any reader of a chapter
// does: decode every character once).
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include <fmt/format.h>

#include "kern/text/unicode.hpp"
#include "kern/typstquelle/prosa.hpp"
#include "plattform/typst_syntax/parser.hpp"
#include "zeitenbericht.hpp"

namespace {

constexpr std::size_t kilobyte = 1024;

// Doubled braces come out as single ones, as the format string needs. Each section refers to the
// label of the next, section 1 to `kap:abschnitt-2`, so the last reference in a chapter has no
// target.
std::string abschnitt(int n) {
  return fmt::format(
      "== Abschnitt {0} <kap:abschnitt-{0}>\n\n"
      "Ein Compiler liest den Quelltext und prüft jede *Regel* der Sprache, bevor er Code erzeugt.\n"
      "Die Funktion `speichern()` schreibt die Datei über eine _temporäre_ Datei -- und benennt sie um.\n"
      "Mehr dazu in @kap:abschnitt-{1} und auf https://doc.rust-lang.org/book/.#footnote[Stand 2025.]\n\n"
      "```rust\nfn main() {{\n    let wert = rechne(\"{0}\", 2) * 2; // Kommentar\n}}\n```\n\n"
      "- erster Punkt mit `code`\n- zweiter Punkt\n  - eingerückt\n+ eins\n+ zwei\n\n"
      "#kasten(\"tipp\", [Ein Tipp], [Kurzer Hinweis mit *Betonung* und $a^2 + b^2$.])\n\n"
      "#figure(image(\"bilder/b{0}.png\", width: 80%), caption: [Ein Bild]) <abb:{0}>\n\n"
      "#table(columns: (auto, 1fr), table.header([Name], [Wert]), [a], [1], [b], [2])\n\n"
      "// Notiz an mich\n#let x = {0} + 1\nDer Wert ist #x. Ein \"Zitat\" und ein Umbruch \\\nfolgt.\n\n",
      n, n + 1);
}

// Each size is built once and kept, as the library may call a benchmark several times while it
// looks for the iteration count. The references handed out stay valid, since a std::map does not
// move its entries when others are added. Whole sections are added until the size is reached, so a
// text can run over by part of one section.
const std::string& kapitel(std::size_t groesse) {
  static std::map<std::size_t, std::string> texte;
  std::string& text = texte[groesse];
  if (text.empty()) {
    text = "= Ein Teil\n\n";
    for (int n = 1; text.size() < groesse; ++n) text += abschnitt(n);
  }
  return text;
}

void BM_Parsen(benchmark::State& state) {
  const std::string& text = kapitel(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    // The tree is built and freed within each pass, so both are in the time. Reading the root's
    // child count keeps the parse from being optimised away.
    auto baum = typst_syntax::markup_parsen(text);
    benchmark::DoNotOptimize(baum.wurzel().kinderzahl());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  // The fit uses the text's real length, not the size asked for, which is a little smaller.
  state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}

void BM_Prosa(benchmark::State& state) {
  const std::string& text = kapitel(200 * kilobyte);
  for (auto _ : state) benchmark::DoNotOptimize(kern::typst_prosa(text).size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_Anker_Woerter(benchmark::State& state) {
  // The same cached string that BM_Parsen reads at 200 KB, so the ratio compares equal input.
  const std::string& text = kapitel(200 * kilobyte);
  for (auto _ : state) benchmark::DoNotOptimize(kern::woerter_zaehlen(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The argument becomes part of the name: 200 * 1024 gives `BM_Parsen/204800`, which main looks up.
// Changing the sizes or adding options that extend the name means changing the lookup too.
BENCHMARK(BM_Parsen)
    ->Arg(50 * kilobyte)->Arg(100 * kilobyte)->Arg(200 * kilobyte)->Arg(400 * kilobyte)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_Prosa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Anker_Woerter)->Unit(benchmark::kMillisecond);

// Prints each figure as usual, then the 200 KB parse as a multiple of the anchor.

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    const double parsen = bank::zeit(z, fmt::format("BM_Parsen/{}", 200 * kilobyte));
    const double anker = bank::zeit(z, "BM_Anker_Woerter");
    // Without a time for the anchor there is nothing to divide by, and the line is left out.
    if (anker > 0) fmt::print("200-KB-Kapitel parsen: {:.2f} ms, Anker {:.2f} ms, Verhältnis {:.2f}\n", parsen, anker, parsen / anker);
  });
}
