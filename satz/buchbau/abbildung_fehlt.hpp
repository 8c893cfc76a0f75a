#pragma once
// A figure a chapter shows that is missing from an output: the placeholder both outputs show in
// its place (this title over the reference as the author wrote it), why, for the warning, and
// where the warning names it.
#include <cstddef>
#include <string>
#include <string_view>

#include "satz/buchbau/abbildungsort.hpp"

namespace satz {

inline constexpr std::string_view abbildung_fehlt_titel = "Abbildung fehlt";

// For a figure that lies outside both folders or is not found.
std::string abbildung_fehlt_grund(const std::string& bezug, Bildlage lage);

// A warning about a figure, named by the file and line (from 1) that show it; a figure of a
// source without a name (the preview's one chapter) by the warning alone.
std::string abbildung_fundstelle(std::string_view datei, std::size_t zeile, std::string_view hinweis);

}  // namespace satz
