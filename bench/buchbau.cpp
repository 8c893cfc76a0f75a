// "Buch setzen" on a 300-page sample (30 chapters, 300 listings, 20 diagrams): the whole build
// beside the engine compiles it makes, run alone in the same process; and the e-book step, also
// as a first build with listings new to the service, beside Debian's pandoc writing an EPUB 3 of
// the joined Markdown.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "gemeinsam/temp_ordner.hpp"
#include "kern/io/prozess.hpp"
#include "satz/buchbau/css/buch_css.hpp"
#include "satz/buchbau/epub/epub_schreiben.hpp"
#include "satz/buchbau/pdf/abbildungen.hpp"
#include "satz/buchbau/pdf/buch_typst.hpp"
#include "satz/buchbau/quellen.hpp"
#include "satz/buchbau/setzen.hpp"
#include "satz/welt.hpp"
#include "probesaetze.hpp"
#include "zeitenbericht.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kapitel_anzahl = 30;
constexpr int listings_je_kapitel = 10;
// The diagrams are spread evenly by integer division: 300 listings / 20 gives one after each 15th
// listing. The count must be at least 1 and at most the number of listings, or a division or
// modulo by zero follows in kapitel.
constexpr int diagramme = 20;

// Takes six sentences in a row from the five samples, starting at n % 5, so the sixth repeats the
// first: n = 3 gives 3, 4, 0, 1, 2, 3. Neighbouring sections thus begin with different sentences.
std::string absatz(int n) {
  std::string text;
  for (int i = 0; i < 6; ++i) text += std::string(bank::probesaetze[(n + i) % 5]) + (i == 5 ? "\n" : " ");
  return text;
}

// Depends on k alone, so a second call gives the same text again; BM_Ebook_neue_Listings relies on
// this when it rewrites the files. k counts from 1.
std::string kapitel(int k) {
  std::string text = fmt::format("# Kapitel {}: Werkzeuge und Muster\n\n", k);
  for (int l = 0; l < listings_je_kapitel; ++l) {
    text += fmt::format("## Abschnitt {}.{}\n\n", k, l);
    for (int a = 0; a < 1; ++a) text += absatz(k + l + a) + "\n";
    // With l from 0 to 9, a chapter gets four lists (0, 3, 6, 9), three tables (0, 4, 8) and two
    // tip boxes (0, 5).
    if (l % 3 == 0) text += "- erster Punkt mit `code`\n- zweiter Punkt\n\n";
    if (l % 4 == 0) text += "| Name | Wert |\n|---|---:|\n| a | 1 |\n| b | 2 |\n\n";
    if (l % 5 == 0) text += "::: tipp \"Ein Tipp\"\nKurzer Hinweis mit *Betonung*.\n:::\n\n";
    // The number differs for each listing as long as a chapter has at most 100: chapter 3, listing
    // 4 gives 304. The code below it repeats from chapter to chapter, so this comment alone tells
    // those listings apart. BM_Ebook_neue_Listings searches for its exact wording.
    text += fmt::format("```rust\n// Beispiel {}\nfn main() {{\n", k * 100 + l);
    for (int z = 0; z < 8; ++z) text += fmt::format("    let wert_{} = rechne(\"{}\", {}) * 2;\n", z, l, z);
    text += "}\n```\n\n";
    // Counts the listings through the whole book from 0 to 299. Chapter 2, listing 5 is number 15
    // and gets a diagram; the last one follows number 285, which makes 20.
    int nummer = (k - 1) * listings_je_kapitel + l;
    if (nummer % (kapitel_anzahl * listings_je_kapitel / diagramme) == 0)
      text += fmt::format("```mermaid \"Ablauf {}\"\ngraph LR\n  A{}[Start] --> B[Prüfen]\n  B --> C[Ende]\n```\n\n", nummer, nummer);
  }
  return text;
}

// The sample series, written once per process.
struct Probe {
  testhilfe::TempOrdner ordner;
  satz::Profil profil;
  satz::Satzstil stil;
  std::vector<satz::Quelldatei> quellen;
  // Initialised before the constructor's body runs, which is why the body can already take the
  // volume's uuid from here.
  satz::EbookDaten daten{"Probe", "300 Seiten", "Bank", "de", "Bank", "urn:uuid:00000000-0000-4000-8000-000000000300",
                         "probe", satz::buch_css() + std::string(satz::zitat_kasten_css())};

  Probe() {
    profil.titel = "Probe";
    profil.autor = "Bank";
    profil.verlag = "Bank";
    profil.format_mm = {170, 240};
    profil.raender_mm = {22, 18, 20, 22};
    satz::Band band;
    band.ordner = "band";
    band.untertitel = "300 Seiten";
    band.uuid = daten.uuid;
    band.kurzname = "probe";
    profil.baende.push_back(band);
    for (int k = 1; k <= kapitel_anzahl; ++k) {
      // BM_Ebook_neue_Listings writes to the same names; a change here must be made there too.
      std::string name = fmt::format("kapitel-{:02}.md", k);
      testhilfe::datei_schreiben(ordner / "band" / name, kapitel(k));
      profil.quellen.push_back(name);
    }
    std::vector<std::string> hinweise;
    // Reads what the loop above wrote and listed in the profile, so it has to come after it.
    quellen = satz::kapitel_quellen(ordner / "band", profil, hinweise);
    // One build first, so that every measurement meets a warm engine and drawn diagrams.
    satz::Satzauftrag auftrag{std::nullopt, std::nullopt, ordner.pfad(), ordner / "band", profil, profil.baende[0], stil};
    benchmark::DoNotOptimize(satz::buch_setzen(auftrag, [](std::string_view) {}));
  }
};

// Built at the first call and then shared by the benchmarks. Each of them calls it ahead of its
// timed loop, so neither writing the sample nor the first build counts as measured time.
Probe& probe() {
  static Probe p;
  return p;
}

void BM_Buch_setzen(benchmark::State& state) {
  Probe& p = probe();
  satz::Satzauftrag auftrag{std::nullopt, std::nullopt, p.ordner.pfad(), p.ordner / "band", p.profil,
                            p.profil.baende[0], p.stil};
  std::uint32_t seiten = 0;
  for (auto _ : state) {
    auto ergebnis = satz::buch_setzen(auftrag, [](std::string_view) {});
    if (!ergebnis) state.SkipWithError(ergebnis.error().c_str());
    else seiten = ergebnis->seiten;
  }
  // Shows in the report how many pages the sample really fills; it stays 0 if no build succeeded.
  state.counters["seiten"] = seiten;
}

// The compiles of the build and nothing else: colour, grey, and the padded grey where needed.
void BM_Anker_Satz(benchmark::State& state) {
  Probe& p = probe();
  std::vector<std::string> hinweise;
  // The figures and both sources are prepared ahead of the loop, so that the time holds little
  // besides the compiles.
  auto farbe = satz::abbildungen_vorbereiten(p.quellen, p.ordner / "band", p.ordner.pfad(), false, std::nullopt, hinweise);
  auto grau = satz::abbildungen_vorbereiten(p.quellen, p.ordner / "band", p.ordner.pfad(), true, std::nullopt, hinweise);
  auto quelle = [&](bool g, std::size_t notiz) {
    return satz::buch_typst(p.profil, "300 Seiten", p.quellen, g, std::nullopt, notiz, p.stil);
  };
  std::string q_farbe = quelle(false, 0), q_grau = quelle(true, 0);
  for (auto _ : state) {
    auto a = satz::typst_setzen(q_farbe, p.ordner / "band", farbe);
    auto b = satz::typst_setzen(q_grau, p.ordner / "band", grau);
    if (!a || !b) {
      // SkipWithError does not end a range-based loop by itself; without the break, the page count
      // below would be read from a failed result.
      state.SkipWithError("Satz fehlgeschlagen");
      break;
    }
    // A grey book whose page count is not a multiple of four is set once more: 302 pages leave 2,
    // so the source is written with 4 - 2 = 2 as notiz. With 300 pages there is no third compile.
    if (b->seiten % 4 != 0) benchmark::DoNotOptimize(satz::typst_setzen(quelle(true, 4 - b->seiten % 4), p.ordner / "band", grau));
  }
}

void BM_Ebook(benchmark::State& state) {
  Probe& p = probe();
  std::vector<std::string> hinweise;
  for (auto _ : state) {
    // Takes the sources as the sample holds them, so the loop times the writing of the e-book
    // without abschnitte_html.
    auto e = satz::epub_schreiben(p.ordner / "probe.epub", p.daten, p.quellen, std::nullopt, std::nullopt,
                                  "2024-01-01T00:00:00Z", hinweise);
    if (!e) state.SkipWithError(e.error().c_str());
  }
}

// The e-book from the read sources: the sections written (listings highlighted) and packed.
void BM_Ebook_mit_Abschnitten(benchmark::State& state) {
  Probe& p = probe();
  std::vector<std::string> hinweise;
  for (auto _ : state) {
    // A copy, because the sections are moved into it below while the sample's own sources must
    // stay as they are for the other benchmarks. The copying counts as measured time.
    auto quellen = p.quellen;
    auto html = satz::abschnitte_html(quellen);
    for (std::size_t i = 0; i < quellen.size(); ++i) quellen[i].html = std::move(html[i]);
    auto e = satz::epub_schreiben(p.ordner / "probe.epub", p.daten, quellen, std::nullopt, std::nullopt,
                                  "2024-01-01T00:00:00Z", hinweise);
    if (!e) state.SkipWithError(e.error().c_str());
  }
}

// The e-book from the Markdown files as a first build meets them: each run changes a comment of
// every listing, so that the highlighting service knows none of them; the files are read, the
// sections written (once, as the build writes them) and the book packed.
void BM_Ebook_neue_Listings(benchmark::State& state) {
  Probe& p = probe();
  std::vector<std::string> hinweise;
  int lauf = 0;
  auto kapitel_schreiben = [&](const std::string& vorsatz) {
    for (int k = 1; k <= kapitel_anzahl; ++k) {
      std::string text = kapitel(k);
      // The prefix goes in behind the slashes: "Lauf 1 " turns "// Beispiel 304" into "// Lauf 1
      // Beispiel 304". The searched text is 12 characters long, so the step lands on the number,
      // and the search moves on even with an empty prefix.
      for (std::size_t i = 0; (i = text.find("// Beispiel ", i)) != std::string::npos; i += vorsatz.size() + 12)
        text.insert(i + 3, vorsatz);
      testhilfe::datei_schreiben(p.ordner / "band" / fmt::format("kapitel-{:02}.md", k), text);
    }
  };
  for (auto _ : state) {
    // Rewriting the 30 files is only preparation and stays out of the time.
    state.PauseTiming();
    kapitel_schreiben(fmt::format("Lauf {} ", ++lauf));
    state.ResumeTiming();
    auto quellen = satz::quellen_lesen(p.ordner / "band", p.profil, hinweise);
    auto html = satz::abschnitte_html(quellen);
    for (std::size_t i = 0; i < quellen.size(); ++i) quellen[i].html = std::move(html[i]);
    auto e = satz::epub_schreiben(p.ordner / "probe.epub", p.daten, quellen, std::nullopt, std::nullopt,
                                  "2024-01-01T00:00:00Z", hinweise);
    if (!e) state.SkipWithError(e.error().c_str());
  }
  // An empty prefix restores the sample's original text, since other benchmarks build from the
  // same folder.
  kapitel_schreiben("");
}

void BM_Anker_Pandoc(benchmark::State& state) {
  Probe& p = probe();
  std::string gesamt;
  // The blank line keeps a chapter's heading from running into the end of the chapter before.
  for (const auto& q : p.quellen) gesamt += q.text + "\n\n";
  testhilfe::datei_schreiben(p.ordner / "gesamt.md", gesamt);
  auto pandoc = kern::programm_suchen("pandoc", kern::suchpfad());
  if (!pandoc) {
    state.SkipWithError("pandoc fehlt");
    return;
  }
  for (auto _ : state) {
    auto lauf = kern::ausfuehren({*pandoc, {(p.ordner / "gesamt.md").string(), "-t", "epub3", "-o",
                                            (p.ordner / "pandoc.epub").string()}},
                                 std::chrono::minutes(5));
    if (!lauf || !lauf->erfolg()) state.SkipWithError("pandoc fehlgeschlagen");
  }
}

// Wall time is needed above all for pandoc, whose work happens in a process of its own and would
// be missing from this one's CPU time.
BENCHMARK(BM_Buch_setzen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Anker_Satz)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Ebook)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Ebook_mit_Abschnitten)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Ebook_neue_Listings)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Anker_Pandoc)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The run names carry their iteration count behind the benchmark's name.
double zeit_von(const bank::Zeiten& zeiten, const std::string& name) {
  for (const auto& [lauf, zeit] : zeiten) {
    // The slash keeps "BM_Ebook" from also matching "BM_Ebook_mit_Abschnitten/...". A name without
    // a run gives 0.
    if (lauf == name || lauf.starts_with(name + "/")) return zeit;
  }
  return 0;
}

void verhaeltnis(const bank::Zeiten& zeiten, const char* name, const char* anker, double grenze) {
  double a = zeit_von(zeiten, anker), z = zeit_von(zeiten, name);
  // Without a time for the anchor, for instance when a filter left it out, there is nothing to
  // divide by and the line is dropped. The limit is only printed beside the ratio: 30 ms against
  // 1000 ms shows 0.030.
  if (a > 0) fmt::print("{}: {:.1f} ms, Anker {} {:.1f} ms, Verhältnis {:.3f} (höchstens {})\n", name, z, anker, a, z / a, grenze);
}

}  // namespace

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& zeiten) {
    // The whole build may take half as long again as its compiles alone; the e-book steps are held
    // against a twentieth of pandoc's time.
    verhaeltnis(zeiten, "BM_Buch_setzen", "BM_Anker_Satz", 1.5);
    verhaeltnis(zeiten, "BM_Ebook", "BM_Anker_Pandoc", 0.05);
    verhaeltnis(zeiten, "BM_Ebook_mit_Abschnitten", "BM_Anker_Pandoc", 0.05);
    verhaeltnis(zeiten, "BM_Ebook_neue_Listings", "BM_Anker_Pandoc", 0.05);
  });
}
