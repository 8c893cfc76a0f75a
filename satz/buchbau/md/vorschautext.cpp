#include "satz/buchbau/md/vorschautext.hpp"

#include <fmt/format.h>

#include "kern/text/unicode.hpp"

namespace satz {

namespace {

struct Zeile {
  std::string_view inhalt;
  std::string_view ende;  // every carriage return and line feed at the end
};

Zeile zeile_teilen(std::string_view stueck) {
  const std::size_t ende = stueck.find_last_not_of("\r\n");
  const std::size_t laenge = ende == std::string_view::npos ? 0 : ende + 1;
  return {stueck.substr(0, laenge), stueck.substr(laenge)};
}

std::string zeile_umschreiben(const Zeile& z, const Nummernkarte& kapitel, const Nummernkarte& teile) {
  if (auto kopf = ueberschrift_nummerieren(z.inhalt, "## Kapitel ", kapitel, z.ende)) return *kopf;
  if (auto kopf = ueberschrift_nummerieren(z.inhalt, "# Teil ", teile, z.ende)) return *kopf;
  std::string aus = verweise_ersetzen(verweise_ersetzen(z.inhalt, "@kap:", kapitel), "@teil:", teile);
  aus.append(z.ende);
  return aus;
}

// Backticks open and close a fence; tildes flip it. Either closes the other's fence, and the
// closing line is rewritten like prose.
class Zaunlage {
 public:
  bool unveraendert(std::string_view inhalt) {
    const std::string_view s = kern::links_trimmen(inhalt);
    if (s.starts_with("```")) {
      const bool war_offen = offen_;
      offen_ = !offen_;
      return !war_offen;
    }
    if (s.starts_with("~~~")) offen_ = !offen_;
    else if (!offen_) return false;
    return offen_;
  }

 private:
  bool offen_ = false;
};

}  // namespace

std::optional<std::string> ueberschrift_nummerieren(std::string_view inhalt, std::string_view praefix,
                                                    const Nummernkarte& karte, std::string_view ende) {
  if (!inhalt.starts_with(praefix) || inhalt.size() <= praefix.size() || inhalt[praefix.size()] != '[') {
    return std::nullopt;
  }
  const std::string_view rest = inhalt.substr(praefix.size() + 1);
  const std::size_t trenner = rest.find("]: ");
  if (trenner == std::string_view::npos) return std::nullopt;
  const auto nummer = karte.find(rest.substr(0, trenner));
  if (nummer == karte.end()) return std::nullopt;
  return fmt::format("{}{}: {}{}", praefix, nummer->second, rest.substr(trenner + 3), ende);
}

std::string pandoc_markdown(std::string_view text, const Nummernkarte& kapitel, const Nummernkarte& teile) {
  std::string aus;
  aus.reserve(text.size());
  Zaunlage zaun;
  std::size_t anfang = 0;
  while (anfang < text.size()) {
    const std::size_t lf = text.find('\n', anfang);
    const std::size_t ende = lf == std::string_view::npos ? text.size() : lf + 1;
    const std::string_view stueck = text.substr(anfang, ende - anfang);
    const Zeile z = zeile_teilen(stueck);
    if (zaun.unveraendert(z.inhalt)) aus.append(stueck);
    else aus += zeile_umschreiben(z, kapitel, teile);
    anfang = ende;
  }
  return aus;
}

}  // namespace satz
