#pragma once
// The typeset preview of the current chapter: its first pages as images, made through Pandoc
// where the volume keeps the build scripts' header and Pandoc 3 is there, else (and when Pandoc
// fails) through the workbench's own converter.
#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "satz/buchbau/md/nummern.hpp"
#include "satz/buchbau/vorschau/pandoc.hpp"
#include "satz/welt.hpp"

namespace satz {

inline constexpr std::string_view weg_pandoc = "Pandoc und Typst";
inline constexpr std::string_view weg_eigen = "Buchsatz der Zandorel";

struct Satzvorschau {
  std::vector<Seitenbild> bilder;  // from the first page, at most the pages asked for
  std::vector<std::string> hinweise;
  std::string weg;  // the converter that made the pages
  std::uint32_t seiten = 0;  // of the whole chapter
};

struct Buchquelle {
  std::string typst;
  Vorschaudateien dateien;
  std::vector<std::string> hinweise;
};

// The own converter: the volume's profile (or a default one) and style, the chapter's blocks
// after the filled template, its figures and diagrams. Never fails. `nummer` is the number a
// Typst chapter's heading prints (a Markdown text carries its numbers already).
Buchquelle pandoc_buchquelle(std::string_view text, bool typst, const std::filesystem::path& band,
                             std::optional<std::uint32_t> nummer = std::nullopt);

struct Vorschauauftrag {
  std::string text;  // the chapter as stored
  bool typst = false;
  std::filesystem::path band;
  Buchnummern nummern = {};
  std::optional<std::uint32_t> nummer = {};  // what the chapter's heading prints in the book
  bool pandoc_erlaubt = false;  // a Pandoc of version 3 or later was found
  std::uint32_t hoechstens = 24;
  float pixel_pro_punkt = 1.3f;
  std::chrono::nanoseconds pandoc_zeitlimit = std::chrono::seconds(60);
};

// The pages of the first converter whose source compiles, the warnings of the attempts before
// it and its own; the error of the last compile when none does. Previews must not overlap:
// they share the work folder.
std::expected<Satzvorschau, std::string> pandoc_weg(const Vorschauauftrag& auftrag);

}  // namespace satz
