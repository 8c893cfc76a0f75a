/*
 * Learns which font candidates the typesetter has by compiling a small probe and subtracting the
 * families it warns about. The answer is kept for the whole process and filters the candidate
 * lists written into Typst. If the engine cannot answer, the lists go out unfiltered, so callers
 * get names either way.
 */
#include "satz/buchbau/pdf/schriften.hpp"

#include <mutex>
#include <optional>

#include <fmt/format.h>

#include "kern/text/maskieren.hpp"
#include "kern/text/unicode.hpp"
#include "plattform/typst_dienst/kompilieren.hpp"

namespace satz {

namespace {

// Has to match the start of the engine's message exactly, the space at the end included; otherwise
// no family would count as missing and all candidates would pass as present.
constexpr std::string_view unbekannt = "unknown font family: ";

std::vector<std::string_view> alle_kandidaten() {
  std::vector<std::string_view> alle;
  for (auto liste : {std::span<const std::string_view>(serifen_kandidaten), std::span<const std::string_view>(sans_kandidaten),
                     std::span<const std::string_view>(mono_kandidaten)}) {
    alle.insert(alle.end(), liste.begin(), liste.end());
  }
  return alle;
}

// One line per candidate, each without fallback, so every missing family is reported.
std::string probetext(std::span<const std::string_view> kandidaten) {
  std::string text = "#set page(width: 40mm, height: auto, margin: 2mm)\n";
  for (auto name : kandidaten) {
    fmt::format_to(std::back_inserter(text), "#text(font: {}, fallback: false)[Aa]\n", kern::typst_zeichenkette(name));
  }
  return text;
}

// Nothing means that the engine gave no answer, which differs from an empty set, the answer that
// every candidate is missing. Only the first is asked again.
std::optional<Schriftbestand> beim_satz_erfragen() {
  auto kandidaten = alle_kandidaten();
  typst_dienst::Kompilierauftrag auftrag;
  auftrag.text = probetext(kandidaten);
  auftrag.pdf = false;
  auto kompilat = typst_dienst::kompilieren(typst_dienst::dienst(), typst_dienst::Bahn::Probe, auftrag);
  if (!kompilat || !kompilat->erfolg) return std::nullopt;
  std::vector<std::string> warnungen;
  for (const auto& w : kompilat->warnungen) warnungen.push_back(w.nachricht);
  Schriftbestand fehlend = fehlende_schriften(warnungen);
  Schriftbestand bestand;
  for (auto name : kandidaten) {
    std::string klein = kern::klein(name);
    if (!fehlend.contains(klein)) bestand.insert(std::move(klein));
  }
  return bestand;
}

// Built once; a failed engine is asked again on the next call, since it may come back.
const Schriftbestand* prozessbestand() {
  static std::mutex sperre;
  static std::optional<Schriftbestand> bestand;
  // Held during the compile too, so callers that arrive together wait for one probe instead of
  // each starting their own. Once filled, the set is not assigned again, which is why the pointer
  // stays good after the lock is released.
  std::lock_guard halten(sperre);
  if (!bestand) bestand = beim_satz_erfragen();
  return bestand ? &*bestand : nullptr;
}

}  // namespace

std::vector<std::string> vorhandene_schriften(std::span<const std::string_view> kandidaten,
                                              const Schriftbestand& bestand) {
  std::vector<std::string> gefunden;
  for (auto name : kandidaten) {
    // Compared in lower case, but returned in the candidate's own spelling.
    if (bestand.contains(kern::klein(name))) gefunden.emplace_back(name);
  }
  if (gefunden.empty()) gefunden.assign(kandidaten.begin(), kandidaten.end());
  return gefunden;
}

std::vector<std::string> vorhandene_schriften(std::span<const std::string_view> kandidaten) {
  const Schriftbestand* bestand = prozessbestand();
  // An empty set matches no candidate, so the overload above returns them all when the engine is
  // down.
  return vorhandene_schriften(kandidaten, bestand ? *bestand : Schriftbestand{});
}

// The last comma keeps a single name an array in Typst. The fallback to all candidates means the
// list is empty only when no candidates were passed.
std::string schriftliste_typst(std::span<const std::string_view> kandidaten) {
  std::string liste;
  for (const std::string& name : vorhandene_schriften(kandidaten)) {
    if (!liste.empty()) liste += ", ";
    liste += '"' + name + '"';
  }
  return "(" + liste + ",)";
}

Schriftbestand fehlende_schriften(std::span<const std::string> warnungen) {
  Schriftbestand fehlend;
  for (const std::string& w : warnungen) {
    // All that follows the prefix is the name: "unknown font family: Fira Sans" gives "fira sans".
    if (w.starts_with(unbekannt)) fehlend.insert(kern::klein(std::string_view(w).substr(unbekannt.size())));
  }
  return fehlend;
}

}  // namespace satz
