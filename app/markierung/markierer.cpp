/*
 * Drives the highlighting of a chapter line by line. zeile_geaendert goes back to a line and
 * restores its start state; each zeile_markieren call then takes the next line, has the Markdown
 * or Typst pass give its bytes a kind, adds the findings and cuts the bytes into spans. The spans
 * go to the caller, the coloured marks into the shared lists. Lines must come in order, because
 * each starts in the state the one before it left. Results are remembered per line, so a line with
 * the same text, start state and design skips the passes.
 */
#include "app/markierung/markierer.hpp"

#include <algorithm>
#include <array>

#include "app/design/design.hpp"
#include "app/markierung/zeilenarten.hpp"
#include "kern/stil/markierungen.hpp"

namespace app {

using namespace markierung;

namespace {

// The style helpers' colours, by helper index.
constexpr std::array<std::array<float, 3>, 5> stil_farben{{
    {250, 204, 21}, {251, 146, 60}, {96, 165, 250}, {167, 139, 250}, {45, 212, 191},
}};

// UTF-8 continuation bytes have the form 10xxxxxx and are no boundary; the end of the text is one.
// In "ä", bytes C3 A4, index 0 passes and index 1 does not.
bool ist_zeichengrenze(std::string_view text, std::size_t i) {
  return i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
}

// Fills skipped lines with empty entries so that the index is the line number; without a list
// nothing is kept.
void eintrag_ersetzen(Markenliste* liste, std::size_t zeile, std::vector<Marke> marken) {
  if (!liste) return;
  std::lock_guard sperre(liste->sperre);
  if (liste->zeilen.size() < zeile + 1) liste->zeilen.resize(zeile + 1);
  liste->zeilen[zeile] = std::move(marken);
}

void kuerzen(Markenliste* liste, std::size_t zeilen) {
  if (!liste) return;
  std::lock_guard sperre(liste->sperre);
  if (liste->zeilen.size() > zeilen) liste->zeilen.resize(zeilen);
}

}  // namespace

Markierer::Markierer(MarkiererEinstellungen einstellungen) : einstellungen_(std::move(einstellungen)) {}

void Markierer::update(MarkiererEinstellungen einstellungen) {
  einstellungen_ = std::move(einstellungen);
  gemerkt_.clear();
  bekannt_.clear();
  zeile_geaendert(0);
}

void Markierer::zeile_geaendert(std::size_t zeile) {
  if (zeile == 0) {
    zustand_ = {};
    zustaende_.clear();
  } else if (zeile < zustaende_.size()) {
    zustand_ = zustaende_[zeile];
    zustaende_.resize(zeile);
  } else {
    zustand_ = {};
  }
  aktuelle_zeile_ = zeile;
  kuerzen(einstellungen_.marken.get(), zeile);
  kuerzen(einstellungen_.stil_marken.get(), zeile);
}

std::vector<Spanne> Markierer::zeile_markieren(std::string_view text) {
  if (zustaende_.size() == aktuelle_zeile_) zustaende_.push_back(zustand_);
  const std::size_t zeile = aktuelle_zeile_++;
  prosa_.clear();
  std::vector<Spanne> spannen;
  // Must run before a pass changes zustand_, which is still the line's start state here.
  if (gemerkt_uebernehmen(zeile, text, spannen)) return spannen;
  const ZeilenZustand anfang = zustand_;
  // An empty line runs no pass and hands its state on unchanged, but is still remembered and still
  // replaces its list entries.
  if (!text.empty()) {
    std::vector<std::uint8_t> arten(text.size(), unmarkiert);
    const bool mit_befunden = einstellungen_.typst ? typst_zeile(text, arten.data()) : markdown_zeile(text, arten.data());
    if (mit_befunden) befunde_setzen(zeile, text, arten);
    spannen = spannen_schneiden(arten);
  }
  // The address of the colours stands for the design, so a later change of design makes the entry
  // miss.
  Gemerkt g{std::string(text), anfang, zustand_, spannen, stil_marken_bilden(text), zeilen_marken_bilden(spannen),
            &aktuelle_farben(), darstellung().hell};
  eintrag_ersetzen(einstellungen_.stil_marken.get(), zeile, g.stil);
  eintrag_ersetzen(einstellungen_.marken.get(), zeile, g.marken);
  if (gemerkt_.size() <= zeile) gemerkt_.resize(zeile + 1);
  gemerkt_[zeile] = std::move(g);
  return spannen;
}

bool Markierer::wort_bekannt(std::string_view wort) {
  // The map's transparent hash and comparison let a string_view be looked up without building a
  // string.
  if (auto it = bekannt_.find(wort); it != bekannt_.end()) return it->second;
  static const Woertermenge keine;
  const Woertermenge& eigene = einstellungen_.eigene_woerter ? *einstellungen_.eigene_woerter : keine;
  const bool bekannt = wort_pruefen(einstellungen_.pruefer, wort, eigene);
  // A chapter has a few thousand distinct words; a runaway text must not grow this forever.
  if (bekannt_.size() > 200000) bekannt_.clear();
  bekannt_.emplace(std::string(wort), bekannt);
  return bekannt;
}

bool Markierer::gemerkt_uebernehmen(std::size_t zeile, std::string_view text, std::vector<Spanne>& spannen) {
  if (zeile >= gemerkt_.size() || !gemerkt_[zeile]) return false;
  const Gemerkt& g = *gemerkt_[zeile];
  // An edit that opens a code block above alters this line's start state and forces a new pass;
  // where the states agree again, the remembered lines are used.
  if (g.text != text || g.anfang != zustand_ || g.farben != &aktuelle_farben() || g.hell != darstellung().hell) {
    return false;
  }
  // The next line needs this end state, just as after a full pass.
  zustand_ = g.ende;
  spannen = g.spannen;
  // zeile_geaendert cut the lists at the changed line, so a remembered line must put its marks
  // back.
  eintrag_ersetzen(einstellungen_.stil_marken.get(), zeile, g.stil);
  eintrag_ersetzen(einstellungen_.marken.get(), zeile, g.marken);
  return true;
}

void Markierer::befunde_setzen(std::size_t zeile, std::string_view text, std::vector<std::uint8_t>& arten) const {
  if (!einstellungen_.befunde) return;
  for (const auto& befund : *einstellungen_.befunde) {
    if (zeile < befund.erste_zeile || zeile > befund.letzte_zeile) continue;
    const std::size_t start = zeile == befund.erste_zeile ? befund.start : 0;
    const std::size_t ende = zeile == befund.letzte_zeile ? befund.ende : text.size();
    // A range that is empty, runs past the line or splits a UTF-8 character is left out for this
    // line only.
    if (start >= ende || ende > text.size() || !ist_zeichengrenze(text, start) || !ist_zeichengrenze(text, ende)) {
      continue;
    }
    hoeher_setzen(arten.data(), start, ende, MarkenArt::Befund);
  }
}

std::vector<Marke> Markierer::stil_marken_bilden(std::string_view text) const {
  std::vector<Marke> stil;
  if (prosa_.empty() || !einstellungen_.stil_arten) return stil;
  const bool hell = darstellung().hell;
  for (const std::uint8_t helfer : *einstellungen_.stil_arten) {
    if (helfer >= stil_farben.size()) continue;
    const auto& rgb = stil_farben[helfer];
    const oberflaeche::Farbe farbe{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, hell ? 0.55f : 0.40f};
    for (const auto& [von, bis] : kern::stil_markierungen(helfer, text)) {
      // The bound has to be checked before the iterators below are formed from it.
      if (bis > prosa_.size() || von >= bis) continue;
      // A style mark must lie wholly in prose; one byte of code or syntax drops it.
      if (!std::all_of(prosa_.begin() + static_cast<long>(von), prosa_.begin() + static_cast<long>(bis),
                       [](std::uint8_t m) { return m == 1; })) {
        continue;
      }
      stil.push_back({von, bis, farbe, false});
    }
  }
  return stil;
}

// Only findings and unknown words become marks here; the other kinds reach the editor as spans
// alone.
std::vector<Marke> Markierer::zeilen_marken_bilden(const std::vector<Spanne>& spannen) const {
  const auto& farben = aktuelle_farben();
  std::vector<Marke> marken;
  for (const auto& spanne : spannen) {
    if (spanne.art == MarkenArt::Befund) marken.push_back({spanne.von, spanne.bis, farben.warnung, true});
    if (spanne.art == MarkenArt::UnbekanntesWort) marken.push_back({spanne.von, spanne.bis, farben.gefahr, false});
  }
  return marken;
}

}  // namespace app
