/*
 * Turns the errors of a failed typesetting run into one message, tracing each error through the
 * Herkunft table to a chapter file and line, and appends the warnings collected so far.
 */
#include "satz/buchbau/satzfehler.hpp"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace satz {

namespace {

std::string stelle(const typst_dienst::Diagnose& d, const Herkunft& herkunft) {
  if (!d.zeile) return "An unbekannter Stelle";
  if (auto quelle = herkunft_von(herkunft, *d.zeile)) return fmt::format("{}, Zeile {}", quelle->datei, quelle->zeile);
  return "In der Buchvorlage";
}

}  // namespace

std::string satzfehler_text(const Satzfehler& fehler, const Herkunft& herkunft, std::string_view variante,
                            const std::vector<std::string>& hinweise) {
  std::vector<std::string> zeilen;
  for (const typst_dienst::Diagnose& d : fehler.fehler) {
    std::string zeile = fmt::format("{}: Der Satz ({}) kann diese Stelle nicht setzen. Das Satzprogramm meldet: „{}“",
                                    stelle(d, herkunft), variante, d.nachricht);
    // Compares the finished sentence, so the same message at two source lines stays twice, while
    // repeats that trace back to one line collapse into the first.
    if (std::ranges::find(zeilen, zeile) == zeilen.end()) zeilen.push_back(std::move(zeile));
  }
  // Reached only when fehler.fehler was empty, since the first error always adds a line.
  if (zeilen.empty()) zeilen.push_back(fmt::format("Der Satz ({}) ist gescheitert: {}", variante, fehler.text));
  std::string text = fmt::format("{}", fmt::join(zeilen, "\n"));
  if (!hinweise.empty()) text += fmt::format("\n\nBis dahin gemeldet:\n{}", fmt::join(hinweise, "\n"));
  return text;
}

}  // namespace satz
