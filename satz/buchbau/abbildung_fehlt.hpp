#pragma once
// A figure a chapter shows that is missing from an output: the placeholder both outputs show in
// its place (this title over the reference as the author wrote it), and why, for the warning.
#include <string>
#include <string_view>

#include "satz/buchbau/abbildungsort.hpp"

namespace satz {

inline constexpr std::string_view abbildung_fehlt_titel = "Abbildung fehlt";

// For a figure that lies outside both folders or is not found.
std::string abbildung_fehlt_grund(const std::string& bezug, Bildlage lage);

}  // namespace satz
