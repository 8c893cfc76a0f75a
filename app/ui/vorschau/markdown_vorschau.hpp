#pragma once
// Draws preview blocks: the live text preview beside the chapter editor (the cursor's block
// marked, images from the volume folder, a pressed block jumps the editor there) and the manual
// (nothing marked, no images, presses do nothing). A pure view over its inputs.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/vorschau/blockvorrat.hpp"
#include "app/ui/vorschau/bloecke.hpp"
#include "app/ui/vorschau/diagramm.hpp"

namespace app {

struct MarkdownVorschau {
  std::vector<GeteilterBlock> bloecke;
  std::optional<std::size_t> cursor_zeile = std::nullopt;
  std::optional<std::filesystem::path> bild_ordner = std::nullopt;
  bool mit_kopf = false;
  // The message of a block pressed at its first line; none leaves the press without effect.
  std::function<std::optional<Nachricht>(std::size_t zeile)> klick_nachricht = {};
  // The rendered result of a diagram's source, none while it is still being rendered.
  std::function<std::optional<DiagrammErgebnis>(std::string_view quelle)> diagramm = {};
  // Where drawn blocks are kept between builds. With one, the blocks stand in a list that builds
  // only those in sight; none builds every block into one column. Diagrams and images are kept
  // by their result and their file too, which change without their text.
  Blockvorrat* vorrat = nullptr;
};

oberflaeche::Element<Nachricht> markdown_vorschau(MarkdownVorschau eingaben);

// The live variant: the header row, the cursor's line, the volume folder and ZeileAnspringen.
MarkdownVorschau live_vorschau_eingaben(std::vector<GeteilterBlock> bloecke, std::size_t cursor_zeile,
                                        std::filesystem::path bild_ordner,
                                        std::function<std::optional<DiagrammErgebnis>(std::string_view)> diagramm);
// The manual's variant: no header, no cursor, no images, no messages.
MarkdownVorschau handbuch_eingaben(std::vector<VorschauBlock> bloecke,
                                   std::function<std::optional<DiagrammErgebnis>(std::string_view)> diagramm);

// "1" up to the larger of n and 1, each right-aligned with blanks to w characters.
std::vector<std::string> zeilennummern_texte(std::size_t n, std::size_t w);

// The figure's file when the folder is known and the path stays inside it; a path that is
// absolute or climbs out with ".." is never read.
std::optional<std::filesystem::path> bild_datei_im_ordner(const std::optional<std::filesystem::path>& ordner,
                                                          std::string_view pfad);

}  // namespace app
