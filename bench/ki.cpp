// The AI client and the rephrase start. One rephrase request against a local AI server that
// answers at once, beside a bare libcurl POST of the same body to it (anchor); and the update
// step's start of rephrasing the sentence at the cursor in a chapter of 50,000 words, beside
// counting the chapter's words once (anchor).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <string>

#include "app/editor/inhalt.hpp"
#include "app/ki/client.hpp"
#include "app/ki/vorlagen.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/ki/nachrichten.hpp"
#include "gemeinsam/ki_gegenstelle.hpp"
#include "kern/text/unicode.hpp"
#include "langes_kapitel.hpp"
#include "zeitenbericht.hpp"

namespace {

testhilfe::KiGegenstelle& gegenstelle() {
  static testhilfe::KiGegenstelle server;
  return server;
}

app::KiAnfrage anfrage() {
  return {.url = gegenstelle().adresse(), .modell = "mistral-nemo", .sprache = "de-DE",
          .aufgabe = app::aufgabe_waehlen("stil", ""), .varianten = 3, .temperatur = 0.7f};
}

constexpr const char* SATZ = "Der Compiler prüft jede Zeile des Programms und meldet Fehler früh.";

void BM_KiAnfrage(benchmark::State& state) {
  const auto a = anfrage();
  for (auto _ : state) benchmark::DoNotOptimize(app::ki_anfrage(a, SATZ, std::nullopt));
}

std::size_t sammeln(char*, std::size_t groesse, std::size_t anzahl, void* ziel) {
  static_cast<std::string*>(ziel)->append(groesse * anzahl, ' ');
  return groesse * anzahl;
}

void BM_Anker_Curl(benchmark::State& state) {
  const std::string koerper = app::ki_anfrage_koerper(anfrage(), SATZ, std::nullopt);
  const std::string url = gegenstelle().adresse() + "/v1/chat/completions";
  for (auto _ : state) {
    CURL* c = curl_easy_init();
    curl_slist* kopf = curl_slist_append(nullptr, "Content-Type: application/json");
    std::string antwort;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, kopf);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, koerper.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(koerper.size()));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, sammeln);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &antwort);
    curl_easy_perform(c);
    curl_slist_free_all(kopf);
    curl_easy_cleanup(c);
    benchmark::DoNotOptimize(antwort);
  }
}

void BM_KiSatzUmformulieren(benchmark::State& state) {
  app::Anwendung a;
  app::band_einsetzen(a, bank::buch_mit_langem_kapitel(), {"Demo-Buch", std::nullopt});
  a.konfig.ki_aktiv = true;
  // A paragraph line in the middle: they stand on the even lines after the heading.
  const std::size_t mitte = a.navigation.kapitel_inhalt.lesen()->puffer.zeilen().size() / 2;
  a.navigation.kapitel_inhalt.schreiben()->puffer.setzen({mitte & ~std::size_t{1}, 30});
  for (auto _ : state) benchmark::DoNotOptimize(app::aktualisieren(a, app::nachrichten::KiSatzUmformulieren{}));
}

void BM_Anker_Woerter(benchmark::State& state) {
  const std::string text = bank::langer_kapiteltext();
  for (auto _ : state) benchmark::DoNotOptimize(kern::woerter_zaehlen(text));
}

BENCHMARK(BM_KiAnfrage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Anker_Curl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KiSatzUmformulieren)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Anker_Woerter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    bank::verhaeltnisse_drucken(z, "BM_Anker_Curl", {"BM_KiAnfrage"});
    bank::verhaeltnisse_drucken(z, "BM_Anker_Woerter", {"BM_KiSatzUmformulieren"});
  });
}
