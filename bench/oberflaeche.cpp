// Reconciling a view of 2,000 elements in which one text changed, against building the same
// widgets from nothing (the anchor, measured in the same run). An unchanged rebuild must touch
// no widget: its count of changes is reported as "aenderungen".

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <map>

#include "plattform/oberflaeche/abgleich.hpp"
#include "plattform/oberflaeche/bausteine.hpp"
#include "zeitenbericht.hpp"
#include "qt_anwendung.hpp"

namespace messung {

struct Los {
    int n;
};
using Nachricht = std::variant<Los>;
OBERFLAECHE_BAUSTEINE(Nachricht)

// 400 rows of a row, two texts and a button with its label: 2,001 elements.
El ansicht(const std::string& geaendert) {
    std::vector<El> zeilen;
    zeilen.reserve(400);
    for (int i = 0; i < 400; ++i)
        zeilen.push_back(zeile({text(i == 200 ? geaendert : "Kapitel " + std::to_string(i)).groesse(14),
                                text("1.234 Wörter").groesse(12),
                                knopf(text("Öffnen")).bei_druck(Los{i})})
                             .abstand(8));
    return spalte(std::move(zeilen)).abstand(2);
}

void abgleich_ein_text(benchmark::State& s) {
    bank::qt_anwendung();
    QWidget traeger;
    traeger.resize(1200, 800);
    oberflaeche::Baum baum(&traeger);
    const El a = ansicht("Kapitel A"), b = ansicht("Kapitel B");
    baum.anwenden(a.k);
    bool wechsel = false;
    for (auto _ : s) {
        baum.anwenden((wechsel ? a : b).k);
        wechsel = !wechsel;
    }
}
BENCHMARK(abgleich_ein_text)->Unit(benchmark::kMicrosecond);

void abgleich_unveraendert(benchmark::State& s) {
    bank::qt_anwendung();
    QWidget traeger;
    traeger.resize(1200, 800);
    oberflaeche::Baum baum(&traeger);
    const El a = ansicht("Kapitel A");
    baum.anwenden(a.k);
    const auto vorher = baum.umgebung().aenderungen;
    for (auto _ : s) baum.anwenden(a.k);
    s.counters["aenderungen"] = static_cast<double>(baum.umgebung().aenderungen - vorher);
}
BENCHMARK(abgleich_unveraendert)->Unit(benchmark::kMicrosecond);

// The anchor: the same widgets created from nothing.
void aufbau_neu(benchmark::State& s) {
    bank::qt_anwendung();
    const El a = ansicht("Kapitel A");
    for (auto _ : s) {
        QWidget traeger;
        traeger.resize(1200, 800);
        oberflaeche::Baum baum(&traeger);
        baum.anwenden(a.k);
    }
}
BENCHMARK(aufbau_neu)->Unit(benchmark::kMicrosecond);

// Prints each figure as a ratio to the anchor as well.

}  // namespace messung

int main(int argc, char** argv) {
  return bank::ausfuehren(argc, argv, [](const bank::Zeiten& z) {
    const double anker = bank::zeit(z, "aufbau_neu");
    for (const auto& [name, zeit] : z)
      if (anker > 0 && name != "aufbau_neu")
        std::printf("%s: %.1f us = %.4f x aufbau_neu (%.1f us); Ziel unter 2000 us\n", name.c_str(), zeit, zeit / anker, anker);
  });
}
