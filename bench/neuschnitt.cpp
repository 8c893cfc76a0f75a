// A save in a volume of 300 chapters (three Markdown and three Typst parts, declared and undeclared
// ids) after a heading typed into the first chapter, so that the save cuts its part anew and
// numbers every chapter behind it again, against the anchor: the same save after a paragraph typed
// into the same chapter, which cuts nothing otherwise, and a word target set, so that both saves
// write the part file and the chapter data (ids that move are chapter data to write). Both through
// the update step and the autosave's writer, the two in turns; the heading is taken out again
// untimed between its saves. The ratio must stay under 1.2.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <vector>
#include <string>

#include "app/editor/inhalt.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/band_schreiben.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/speicher/laden.hpp"
#include "zeitenbericht.hpp"

namespace {

namespace n = app::nachrichten;
namespace h = texteditor::handlung;
using Uhr = std::chrono::steady_clock;

constexpr int teile = 6;
constexpr int kapitel_je_teil = 50;

std::string teiltext(int t) {
  const bool typst = t % 2 == 1;
  std::string text = fmt::format("{} Teil {}\n\n", typst ? "=" : "#", t + 1);
  for (int k = 0; k < kapitel_je_teil; ++k) {
    const int nummer = t * kapitel_je_teil + k;
    if (k % 3 == 0)
      text += typst ? fmt::format("== Kapitel {0} <k{0}>\n\n", nummer) : fmt::format("## Kapitel [k{0}]: Kapitel {0}\n\n", nummer);
    else
      text += fmt::format("{} Kapitel {}\n\n", typst ? "==" : "##", nummer);
    for (int a = 0; a < 12; ++a)
      text += "Der Compiler prüft jede Zeile des Programms und meldet Fehler früh, siehe @kap:k3.\n\n";
    text += typst ? "```rust\nfn main() {}\n```\n\n" : "```rust\nfn main() {}\n```\n\n";
  }
  return text;
}

struct Band {
  testhilfe::TempOrdner ordner;
  app::Anwendung a;
  Band() {
    std::string reihenfolge;
    for (int t = 0; t < teile; ++t) {
      const std::string datei = fmt::format("teil-{}.{}", t + 1, t % 2 == 1 ? "typ" : "md");
      testhilfe::datei_schreiben(ordner / datei, teiltext(t));
      reihenfolge += datei + "\n";
    }
    testhilfe::datei_schreiben(ordner / "reihenfolge.txt", reihenfolge);
    auto buch = kern::buch_laden(ordner.pfad());
    app::band_einsetzen(a, std::move(*buch), {"band", ordner.pfad()});
  }
  void tippen_am_ende(const std::string& kapitel, std::string text) {
    app::aktualisieren(a, n::KapitelWaehlen{kapitel});
    app::aktualisieren(a, n::EditorAktion{h::Bewegen{texteditor::Bewegung::Textende}});
    app::aktualisieren(a, n::EditorAktion{h::Aendern{texteditor::aenderung::Text{std::move(text)}}});
  }
  double speichern() {
    const auto anfang = Uhr::now();
    auto r = app::band_schreiben(a, std::chrono::seconds(600), false);
    const double zeit = std::chrono::duration<double>(Uhr::now() - anfang).count();
    if (!r || r->teile != 1) std::abort();
    return zeit;
  }
};

Band& band() {
  static Band b;
  return b;
}

// The two saves in turns within one run, so that the disk's moods fall on both alike; the median
// of each is reported.
std::vector<double> mit_schnitt, ohne_kopf;

double median(std::vector<double> v) {
  std::ranges::sort(v);
  return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_Speichern_im_Wechsel(benchmark::State& state) {
  Band& b = band();
  for (auto _ : state) {
    b.tippen_am_ende("k0", "## Zwischenspiel\n\n");
    const double mit = b.speichern();
    if (b.a.band.offenes_buch.teile[0].kapitel[1].titel != "Zwischenspiel") state.SkipWithError("nicht geschnitten");
    mit_schnitt.push_back(mit);
    // The chapter split off is emptied, its part read as before.
    app::aktualisieren(b.a, n::KapitelWaehlen{"kap-02"});
    app::aktualisieren(b.a, n::EditorAktion{h::AllesWaehlen{}});
    app::aktualisieren(b.a, n::EditorAktion{h::Aendern{texteditor::aenderung::Ruecktaste{}}});
    b.speichern();
    b.tippen_am_ende("k0", "Ein Satz mehr.\n");
    app::aktualisieren(b.a, n::WortzielSetzen{1000 + static_cast<std::size_t>(b.a.band.offenes_buch.teile[0].kapitel[0].wortziel % 7)});
    const double ohne = b.speichern();
    ohne_kopf.push_back(ohne);
    state.SetIterationTime(mit + ohne);
  }
}

BENCHMARK(BM_Speichern_im_Wechsel)->UseManualTime()->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten&) {
    const double schnitt = median(mit_schnitt) * 1000;
    const double anker = median(ohne_kopf) * 1000;
    if (anker > 0)
      fmt::print("Speichern mit neuem Schnitt in {} Kapiteln: {:.2f} ms, Anker ohne Kopf {:.2f} ms (Mediane), Verhältnis {:.2f} "
                 "(Grenze 1,2)\n",
                 teile * kapitel_je_teil, schnitt, anker, schnitt / anker);
  });
}
