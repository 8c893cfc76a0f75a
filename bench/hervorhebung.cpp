// 300 listings through code_html, one call each and one request for all, beside the same
// grammars tokenising them in Node directly (the anchor); and the request for all as a first
// build meets them, every listing new to the service.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>

#include "anker_lauf.hpp"
#include "satz/buchbau/hervorhebung/code_html.hpp"
#include "zeitenbericht.hpp"

namespace {

constexpr int laeufe = 5;

std::vector<satz::Listing> listings() {
  std::vector<satz::Listing> liste;
  for (int i = 0; i < 300; ++i) {
    std::string code;
    std::string sprache;
    switch (i % 4) {
      case 0:
        sprache = "rust";
        for (int z = 0; z < 4; ++z)
          code += fmt::format("fn wert_{0}_{1}(v: &[i32]) -> i32 {{\n    // Summe {0}\n    v.iter().map(|x| x * {1}).sum()\n}}\n", i, z);
        break;
      case 1:
        sprache = "bash";
        for (int z = 0; z < 4; ++z) code += fmt::format("for f in /tmp/*.md; do\n  echo \"{0} $f\" | grep -c 'x{1}'\ndone\n", i, z);
        break;
      case 2:
        sprache = "dart";
        for (int z = 0; z < 4; ++z) code += fmt::format("void main{0}() {{\n  final n = {1};\n  print('Zahl $n');\n}}\n", z, i);
        break;
      default:
        sprache = "python";
        for (int z = 0; z < 4; ++z) code += fmt::format("def f{0}(x):\n    \"\"\"Doku {1}\"\"\"\n    return x * {1}\n", z, i);
    }
    liste.push_back({code, sprache});
  }
  return liste;
}

void BM_CodeHtmlEinzeln(benchmark::State& state) {
  const auto liste = listings();
  satz::code_html_alle(liste);
  for (auto _ : state) {
    for (const auto& l : liste) benchmark::DoNotOptimize(satz::code_html(l.code, l.sprache));
  }
}

void BM_CodeHtmlKapitel(benchmark::State& state) {
  const auto liste = listings();
  satz::code_html_alle(liste);
  for (auto _ : state) benchmark::DoNotOptimize(satz::code_html_alle(liste));
}

// The listings of a run as a first build meets them: one line more in every listing, which no
// earlier run had, so that no result of an earlier run serves.
std::vector<satz::Listing> neue_listings(int lauf) {
  auto liste = listings();
  for (auto& l : liste) {
    const char* kommentar = l.sprache == "python" || l.sprache == "bash" ? "#" : "//";
    l.code += fmt::format("{} neu {}\n", kommentar, lauf);
  }
  return liste;
}

void BM_CodeHtmlKapitelNeu(benchmark::State& state) {
  int lauf = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto liste = neue_listings(++lauf);
    state.ResumeTiming();
    benchmark::DoNotOptimize(satz::code_html_alle(liste));
  }
}

nlohmann::json als_json(const std::vector<satz::Listing>& liste) {
  static const std::map<std::string, std::string> ids = {{"bash", "shellscript"}};
  nlohmann::json aus = nlohmann::json::array();
  for (const auto& l : liste) aus.push_back({{"code", l.code}, {"sprache", ids.contains(l.sprache) ? ids.at(l.sprache) : l.sprache}});
  return aus;
}

// The anchor meets the same listings as BM_CodeHtmlKapitelNeu, run by run, after one pass over
// the plain ones, as the service has met them before that benchmark.
void BM_ShikiNodeDirekt(benchmark::State& state) {
  nlohmann::json eingabe = {{"vorlauf", als_json(listings())}, {"laeufe", nlohmann::json::array()}};
  for (int lauf = 1; lauf <= laeufe; ++lauf) eingabe["laeufe"].push_back(als_json(neue_listings(lauf)));
  bank::anker_zeiten_melden(state, bank::node_anker("hervorhebung_direkt.mjs", eingabe.dump()));
}

BENCHMARK(BM_CodeHtmlEinzeln)->Iterations(laeufe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeHtmlKapitel)->Iterations(laeufe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeHtmlKapitelNeu)->Iterations(laeufe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShikiNodeDirekt)->UseManualTime()->Iterations(laeufe)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    bank::verhaeltnisse_drucken(z, "BM_ShikiNodeDirekt/iterations:5/manual_time",
                                {"BM_CodeHtmlEinzeln/iterations:5", "BM_CodeHtmlKapitel/iterations:5",
                                 "BM_CodeHtmlKapitelNeu/iterations:5"});
    fmt::print("Ziel: höchstens 1,3 × Anker, mit neuen Listings höchstens 1,0 × Anker\n");
  });
}
