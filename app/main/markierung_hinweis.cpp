#include "app/main/markierung_hinweis.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace app {

namespace {

// A finding covers its start line from its start column on and every line up to its end line;
// on the end line of a finding that spans lines the columns below its end column. On a single
// line it covers at least its start column, so that a finding of no width still has a bubble.
bool deckt(const kern::Sprachhinweis& h, std::size_t zeile, std::size_t spalte) {
  if (std::pair{h.von_zeile, h.von_spalte} > std::pair{zeile, spalte}) return false;
  if (zeile < h.bis_zeile) return true;
  if (zeile > h.bis_zeile) return false;
  const std::size_t grenze = h.von_zeile == h.bis_zeile ? std::max(h.von_spalte + 1, h.bis_spalte) : h.bis_spalte;
  return spalte < grenze;
}

std::optional<std::string> befund_text(const std::vector<kern::Sprachhinweis>& befunde, std::size_t zeile,
                                       std::size_t spalte) {
  const auto h = std::ranges::find_if(befunde, [&](const kern::Sprachhinweis& b) { return deckt(b, zeile, spalte); });
  if (h == befunde.end()) return std::nullopt;
  std::string vorschlag;
  if (!h->vorschlaege.empty()) {
    const auto erste = std::span(h->vorschlaege).first(std::min<std::size_t>(h->vorschlaege.size(), 3));
    vorschlag = fmt::format("\nVorschlag: {}", fmt::join(erste, " · "));
  }
  return fmt::format("{}: {}{}\nRechtsklick: korrigieren oder ignorieren.", kategorie_bezeichnung(h->kategorie),
                     h->meldung, vorschlag);
}

std::optional<std::string> wort_text(const std::shared_ptr<Rechtschreibpruefer>& pruefer, std::string_view wort) {
  if (!pruefer) return std::nullopt;
  const std::optional<std::string> vorschlag = erster_vorschlag(pruefer, wort);
  return fmt::format("Rechtschreibung: „{}“ steht nicht im Wörterbuch ({}).\n{}Rechtsklick: korrigieren, merken oder ignorieren.",
                     wort, pruefer->sprache, vorschlag ? fmt::format("Vorschlag: {}\n", *vorschlag) : "");
}

}  // namespace

std::string_view kategorie_bezeichnung(std::string_view kategorie) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> namen{{
      {"TYPOS", "Tippfehler"},
      {"STYLE", "Stil"},
      {"REDUNDANCY", "Stil"},
      {"COLLOQUIALISMS", "Stil"},
      {"CASING", "Groß- und Kleinschreibung"},
      {"GRAMMAR", "Grammatik"},
      {"TYPOGRAPHY", "Typografie"},
      {"PUNCTUATION", "Zeichensetzung"},
  }};
  for (const auto& [id, name] : namen)
    if (id == kategorie) return name;
  return "Sprachprüfung";
}

Markenhinweis markierung_hinweis(std::vector<kern::Sprachhinweis> befunde, std::shared_ptr<Rechtschreibpruefer> pruefer) {
  auto liste = std::make_shared<const std::vector<kern::Sprachhinweis>>(std::move(befunde));
  return [liste = std::move(liste), pruefer = std::move(pruefer)](std::size_t zeile, std::string_view text, bool ist_befund,
                                                                  std::size_t spalte) -> std::optional<std::string> {
    return ist_befund ? befund_text(*liste, zeile, spalte) : wort_text(pruefer, text);
  };
}

}  // namespace app
