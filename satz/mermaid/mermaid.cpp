/*
 * Turns Mermaid source into SVG and remembers the outcome, failures included. mermaid_svg looks in
 * the shared cache first; on a miss zeichnen trims the source, has the typesetting service draw
 * it, refuses what the typesetter cannot show and passes the rest through mermaid_nachbearbeiten.
 * One mutex guards the cache but is not held while drawing, so a slow diagram does not block other
 * callers.
 */
#include "satz/mermaid/mermaid.hpp"

#include <map>
#include <mutex>

#include <fmt/format.h>

#include "kern/text/siphash.hpp"
#include "kern/text/unicode.hpp"
#include "plattform/typst_dienst/mermaid.hpp"
#include "satz/mermaid/diagrammname.hpp"
#include "satz/mermaid/nachbearbeitung.hpp"

namespace satz {

namespace {

using Ergebnis = std::expected<Svg, std::string>;
using Schluessel = std::pair<std::uint64_t, bool>;

constexpr std::size_t hoechstens_eintraege = 257;
constexpr std::string_view abgestuerzt = "Mermaid-Renderer ist abgestürzt.";
constexpr std::string_view neutral = "%%{init: {\"theme\": \"neutral\"}}%%\n";

struct Zwischenspeicher {
  std::mutex sperre;
  std::map<Schluessel, Ergebnis> eintraege;
};

Zwischenspeicher& zwischenspeicher() {
  static Zwischenspeicher speicher;
  return speicher;
}

// The 0xff byte closes the source in the hashed bytes only; the renderer never sees it. The flag
// keeps the grey and the coloured drawing of one source apart.
Schluessel schluessel(std::string_view quelle, bool grau) {
  std::string bytes(quelle);
  bytes.push_back('\xff');
  return {kern::siphash13(bytes), grau};
}

Ergebnis zeichnen(std::string_view quelle, bool grau_gewuenscht) {
  std::string_view getrimmt = kern::trimmen(quelle);
  if (getrimmt.empty()) return std::unexpected("Das Diagramm ist leer.");
  std::string text = grau_gewuenscht ? std::string(neutral) + std::string(getrimmt) : std::string(getrimmt);
  auto zeichnung = typst_dienst::diagramm_zeichnen(typst_dienst::dienst(), text);
  // No answer and a reported crash get the same text, which mermaid_svg compares to decide that
  // the result is not cached.
  if (!zeichnung || zeichnung->abgestuerzt) return std::unexpected(std::string(abgestuerzt));
  if (!zeichnung->svg) return std::unexpected("Mermaid: " + zeichnung->fehler);
  if (zeichnung->svg->find("<foreignObject") != std::string::npos) {
    return std::unexpected("Mermaid: Diagramm enthält HTML-Beschriftungen, die der Satz nicht darstellen kann.");
  }
  return std::make_shared<const std::string>(mermaid_nachbearbeiten(std::move(*zeichnung->svg), grau_gewuenscht));
}

}  // namespace

std::expected<Svg, std::string> mermaid_svg(std::string_view quelle, bool grau_gewuenscht) {
  const Schluessel s = schluessel(quelle, grau_gewuenscht);
  Zwischenspeicher& speicher = zwischenspeicher();
  {
    std::lock_guard halten(speicher.sperre);
    if (auto it = speicher.eintraege.find(s); it != speicher.eintraege.end()) return it->second;
  }
  Ergebnis ergebnis = std::unexpected(std::string(abgestuerzt));
  try {
    ergebnis = zeichnen(quelle, grau_gewuenscht);
  } catch (...) {
    ergebnis = std::unexpected(std::string(abgestuerzt));
  }
  // A crash is the renderer's, not the diagram's: the next call draws it again.
  if (!ergebnis && ergebnis.error() == abgestuerzt) return ergebnis;
  // Two callers may have drawn the same source meanwhile; the later one simply replaces the entry.
  // Clearing the map leaves SVGs already handed out intact, since their holders share ownership.
  std::lock_guard halten(speicher.sperre);
  if (speicher.eintraege.size() >= hoechstens_eintraege) speicher.eintraege.clear();
  speicher.eintraege.insert_or_assign(s, ergebnis);
  return ergebnis;
}

// The variant is not part of the name: grey and coloured drawings of one source get the same file
// name.
std::string mermaid_dateiname(std::string_view quelle) { return fmt::format("mermaid-{}.svg", diagramm_name(quelle)); }

std::size_t mermaid_zwischenspeicher_groesse() {
  Zwischenspeicher& speicher = zwischenspeicher();
  std::lock_guard halten(speicher.sperre);
  return speicher.eintraege.size();
}

}  // namespace satz
