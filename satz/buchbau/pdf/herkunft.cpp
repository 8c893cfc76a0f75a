/*
 * Finds the line of the chapter file each block was written on, and maps a line of the generated
 * source back to such a place. blockzeilen walks the file once, forwards, using a short probe from
 * each block; herkunft_von later searches the finished table, which must be sorted by `satzzeile`.
 */
#include "satz/buchbau/pdf/herkunft.hpp"

#include <algorithm>
#include <string_view>

#include "kern/text/unicode.hpp"

namespace satz {

namespace {

// Cuts at the first space only; a text without one is returned whole. The result is a view into
// the block and must not outlive it.
std::string_view erstes_wort(std::string_view text) {
  text = kern::trimmen(text);
  return text.substr(0, text.find(' '));
}

std::string_view erste_zeile(std::string_view text) {
  text = kern::trimmen(text);
  return kern::trimmen(text.substr(0, text.find('\n')));
}

// A piece of the block's text that stands in the file as written (a raw Typst piece whole, as it
// begins on the line its markup does); empty for none.
std::string_view probe(const Satzblock& b) {
  return std::visit(
      [](const auto& x) -> std::string_view {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, block::Absatz> || std::is_same_v<T, block::Listenpunkt> ||
                      std::is_same_v<T, block::Zitat>) {
          return erstes_wort(x.text);
        } else if constexpr (std::is_same_v<T, block::Ueberschrift>) {
          return erstes_wort(x.text);
        } else if constexpr (std::is_same_v<T, block::Abbildung>) {
          return x.pfad;
        } else if constexpr (std::is_same_v<T, block::Tabelle>) {
          // A table without any cell falls back to the bar that its rows are drawn with.
          return x.zeilen.empty() || x.zeilen.front().empty() ? std::string_view("|")
                                                              : erstes_wort(x.zeilen.front().front());
        } else if constexpr (std::is_same_v<T, block::Codeblock>) {
          return erste_zeile(x.code);
        } else if constexpr (std::is_same_v<T, block::Diagramm>) {
          return erste_zeile(x.quelle);
        } else if constexpr (std::is_same_v<T, block::Typst>) {
          return x.quelle;
        } else if constexpr (std::is_same_v<T, block::KastenAnfang>) {
          return ":::";
        } else {
          return {};
        }
      },
      b);
}

}  // namespace

std::vector<std::size_t> blockzeilen(const Quelldatei& quelle) {
  std::vector<std::size_t> zeilen;
  std::string_view text = quelle.text;
  std::size_t stelle = 0, zeile = 1, suche = 0;
  auto vorruecken = [&](std::size_t bis) {
    zeile += static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(stelle),
                                                 text.begin() + static_cast<std::ptrdiff_t>(bis), '\n'));
    stelle = bis;
  };
  for (const Satzblock& b : quelle.bloecke) {
    // An HTML line numbered before the current one gets an empty probe below and so takes the
    // current line.
    if (const auto* html = std::get_if<block::Html>(&b); html != nullptr && html->nummer >= zeile) {
      while (zeile < html->nummer && stelle < text.size()) {
        const std::size_t umbruch = text.find('\n', stelle);
        vorruecken(umbruch == std::string_view::npos ? text.size() : umbruch + 1);
      }
      suche = std::max(suche, stelle);
    } else if (std::string_view p = probe(b); !p.empty()) {
      if (std::size_t fund = text.find(p, suche); fund != std::string_view::npos) {
        vorruecken(fund);
        // Searching on behind the hit lets two paragraphs that begin with the same word each find
        // their own place. A probe that is not found moves nothing, and the block takes the line
        // reached so far.
        suche = fund + p.size();
      }
    }
    zeilen.push_back(zeile);
  }
  return zeilen;
}

std::optional<Quellstelle> herkunft_von(const Herkunft& herkunft, std::size_t satzzeile) {
  auto nach = std::ranges::upper_bound(herkunft, satzzeile, {}, &Herkunftszeile::satzzeile);
  if (nach == herkunft.begin()) return std::nullopt;
  const Herkunftszeile& h = *std::prev(nach);
  return Quellstelle{h.datei, h.woertlich ? h.zeile + (satzzeile - h.satzzeile) : h.zeile};
}

}  // namespace satz
