#pragma once
// Why a figure a chapter shows is missing from an output, in the words the print's placeholder,
// the e-book's placeholder and the build's warning share.
#include <cstddef>
#include <string>
#include <string_view>

#include "satz/buchbau/abbildungsort.hpp"

namespace satz {

// For a figure that lies outside both folders or is not found.
std::string abbildung_fehlt_grund(const std::string& bezug, Bildlage lage);

// A warning about a figure, named by the file and line (from 1) that show it; a figure of a
// source without a name (the preview's one chapter) by the warning alone.
std::string abbildung_fundstelle(std::string_view datei, std::size_t zeile, std::string_view hinweis);

}  // namespace satz
