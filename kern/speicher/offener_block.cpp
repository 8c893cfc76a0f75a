/*
 * Tests whether a text leaves a block open by writing a probe heading behind it and asking the
 * heading reader whether it starts there. The other two functions rest on that test: one repeats
 * it on growing prefixes to locate the open block, the other tries closing marks until it passes.
 */
#include "kern/speicher/offener_block.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "kern/markdown/code.hpp"
#include "kern/markdown/ueberschriften.hpp"
#include "kern/typstquelle/gliederung.hpp"

namespace kern {

bool schliesst_ab(std::string_view text, bool typst) {
  std::string probe(text);
  if (!probe.empty() && !probe.ends_with('\n')) probe += '\n';
  // Matching the exact offset keeps headings of the text itself from counting as the probe.
  const std::size_t stelle = probe.size();
  probe += typst ? "== Probe\n" : "## Probe\n";
  if (typst)
    return std::ranges::any_of(typst_kapitel_teilen(probe),
                               [&](const Gliederungspunkt& p) { return p.ebene == 2 && p.position == stelle; });
  return std::ranges::any_of(ueberschriften_im_text(probe),
                             [&](const UeberschriftZeile& u) { return u.ebene == 2 && u.position == stelle; });
}

std::optional<OffenerBlock> offener_block(std::string_view text, bool typst) {
  if (schliesst_ab(text, typst)) return std::nullopt;
  // The open block begins on the line after the last line end behind which the text closed.
  std::size_t anfang = 0, zeile = 1;
  for (std::size_t pos = 0, nummer = 1; (pos = text.find('\n', pos)) != std::string_view::npos; ++nummer) {
    ++pos;
    if (pos < text.size() && schliesst_ab(text.substr(0, pos), typst)) {
      anfang = pos;
      zeile = nummer + 1;
    }
  }
  const std::size_t ende = std::min(text.find('\n', anfang), text.size());
  std::string_view erste = text.substr(anfang, ende - anfang);
  if (erste.ends_with('\r')) erste.remove_suffix(1);
  return OffenerBlock{zeile, std::string(erste)};
}

void bloecke_schliessen(std::string& text, bool typst) {
  if (!text.ends_with('\n')) text += '\n';
  if (!typst) {
    if (const auto zaun = schliessender_codezaun(text)) text += *zaun + "\n";
    return;
  }
  // A mark is added only if it alone closes the text.
  for (const std::string_view schluss : {"$", "```"})
    if (!schliesst_ab(text, true) && schliesst_ab(fmt::format("{}{}\n", text, schluss), true))
      text += fmt::format("{}\n", schluss);
}

}  // namespace kern
