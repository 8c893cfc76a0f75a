// 300 listings through code_html, one call each and one request for all, and the request for
// all as a first build meets them, every listing new to the service, in turns with the same
// grammars tokenising and classing them in Node directly (the anchor).
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>
#include <sched.h>
#include <optional>

#include "anker_lauf.hpp"
#include "im_wechsel.hpp"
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

nlohmann::json als_json(const std::vector<satz::Listing>& liste) {
  static const std::map<std::string, std::string> ids = {{"bash", "shellscript"}};
  nlohmann::json aus = nlohmann::json::array();
  for (const auto& l : liste) aus.push_back({{"code", l.code}, {"sprache", ids.contains(l.sprache) ? ids.at(l.sprache) : l.sprache}});
  return aus;
}

// The cores this run may use (fewer under taskset).
int kerne() {
  cpu_set_t menge;
  CPU_ZERO(&menge);
  return ::sched_getaffinity(0, sizeof menge, &menge) == 0 ? CPU_COUNT(&menge) : 0;
}

constexpr int runden = 15;
std::vector<double> dienst_ms, anker_ms;

// Each round the same new listings go once through the service's request (code_html_alle, as
// a first build meets them) and once through the anchor, which tokenises and classes them in
// Node directly; who goes first changes every round. Before the rounds both met the plain
// listings once.
void BM_Hervorhebung_im_Wechsel(benchmark::State& state) {
  nlohmann::json eingabe = {{"klassen", nlohmann::json::array()}, {"vorlauf", als_json(listings())}, {"laeufe", nlohmann::json::array()}};
  for (std::string_view a : satz::klassenanfaenge()) eingabe["klassen"].push_back(std::string(a));
  for (int lauf = 0; lauf < runden; ++lauf) eingabe["laeufe"].push_back(als_json(neue_listings(lauf)));
  bank::NodeAnkerImWechsel anker("hervorhebung_direkt.mjs", eingabe.dump());
  satz::code_html_alle(listings());
  int lauf = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto liste = neue_listings(lauf);
    state.ResumeTiming();
    std::optional<double> a;
    double d = 0;
    const auto dienst = [&] { d = bank::ms_fuer([&] { benchmark::DoNotOptimize(satz::code_html_alle(liste)); }); };
    if (lauf % 2 == 0) dienst();
    a = anker.lauf(lauf);
    if (lauf % 2 == 1) dienst();
    if (!a) return state.SkipWithError("Node direkt fehlgeschlagen");
    dienst_ms.push_back(d);
    anker_ms.push_back(*a);
    state.SetIterationTime(d / 1000.0);
    ++lauf;
  }
}

BENCHMARK(BM_CodeHtmlEinzeln)->Iterations(laeufe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeHtmlKapitel)->Iterations(laeufe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hervorhebung_im_Wechsel)->UseManualTime()->Iterations(runden)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    const double anker = bank::median(anker_ms), dienst = bank::median(dienst_ms);
    if (anker <= 0) return;
    fmt::print("{} Kerne: neue Listings {:.2f} ms, Anker (zerlegen und Klassen, Node direkt) {:.2f} ms (Mediane im Wechsel), "
               "Verhältnis {:.2f}\n",
               kerne(), dienst, anker, dienst / anker);
    for (const char* name : {"BM_CodeHtmlEinzeln/iterations:5", "BM_CodeHtmlKapitel/iterations:5"})
      fmt::print("{} (bekannte Listings): {:.2f} ms, Verhältnis {:.2f}\n", name, bank::zeit(z, name), bank::zeit(z, name) / anker);
    fmt::print("Ziel: höchstens 1,3 × Anker, mit neuen Listings höchstens 1,0 × Anker auf einem Kern\n");
  });
}
