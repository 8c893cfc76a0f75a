#pragma once
// The Pandoc route of the typeset chapter preview: Pandoc with the settings of the series'
// build scripts, which keep a Typst header "pdf-header.typ" beside the volume.
#include <chrono>
#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "satz/welt.hpp"

namespace satz {

using Vorschaudateien = std::map<std::string, Bytes>;

// The volume folder when it holds the header, else its subfolder "tessamund" when that does,
// else the volume folder.
std::filesystem::path pandoc_ordner(const std::filesystem::path& band);

// The folder's own "pdf-header.typ", else the one in its "tessamund"; only regular files
// (links followed), so a folder or a FIFO of that name is never opened.
std::optional<std::filesystem::path> pdf_kopf_finden(const std::filesystem::path& ordner);

// Pandoc 3 writes a rule as a choice between a `divider` of Typst and its template's
// `horizontalRule`; the preview takes the template's, as the series' build scripts do.
std::string trennlinie_ersetzen(std::string_view typst);

// Each Mermaid fence that renders becomes the image "mermaid/{file}" with its caption, its SVG
// entered into the files; a fence that does not render stays as it is.
std::string mermaid_fuer_pandoc(std::string_view markdown, Vorschaudateien& dateien);

struct Pandocquelle {
  std::string typst;
  Vorschaudateien dateien;
};

// Converts the numbered chapter text in the Pandoc folder with the header found there. The
// header and the line-number rule go into "kopf.typ" in the preview's private work folder.
// Pandoc that has not answered within the limit is ended with its process group.
std::expected<Pandocquelle, std::string> pandoc_umwandeln(
    std::string_view markdown, const std::filesystem::path& ordner, const std::filesystem::path& kopf,
    std::chrono::nanoseconds zeitlimit = std::chrono::seconds(60));

}  // namespace satz
