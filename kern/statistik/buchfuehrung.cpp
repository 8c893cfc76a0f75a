#include "kern/statistik/buchfuehrung.hpp"

#include "kern/statistik/datei.hpp"
#include "kern/statistik/erfassen.hpp"

namespace kern {

void band_geoeffnet(Schreibbuchfuehrung& buch, Statistik statistik, std::uint64_t woerter_des_kapitels) {
  buch = Schreibbuchfuehrung{std::move(statistik), false, woerter_des_kapitels, std::nullopt};
}

void kapitel_gezeigt(Schreibbuchfuehrung& buch, std::uint64_t woerter_des_kapitels) { buch.woerter = woerter_des_kapitels; }

void bearbeitung_erfassen(Schreibbuchfuehrung& buch, Datum heute, std::chrono::steady_clock::time_point jetzt,
                          const std::string& kapitel, std::uint64_t woerter_nachher) {
  const bool frueher = buch.letzte_bearbeitung.has_value();
  std::uint64_t pause = 0;
  if (frueher && jetzt > *buch.letzte_bearbeitung)
    pause = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(jetzt - *buch.letzte_bearbeitung).count());
  tag_woerter_erfassen(buch.statistik, heute, buch.woerter, woerter_nachher);
  kapitel_zeit_erfassen(buch.statistik, kapitel, buch.woerter, woerter_nachher, frueher, pause);
  buch.woerter = woerter_nachher;
  tag_zeit_erfassen(buch.statistik, heute, frueher, pause);
  buch.letzte_bearbeitung = jetzt;
  buch.geaendert = true;
}

std::expected<void, std::string> buchfuehrung_speichern(Schreibbuchfuehrung& buch, const std::optional<std::filesystem::path>& bandordner) {
  if (!bandordner || !buch.geaendert) return {};
  auto gespeichert = statistik_speichern(buch.statistik, *bandordner);
  if (gespeichert) buch.geaendert = false;
  return gespeichert;
}

}  // namespace kern
