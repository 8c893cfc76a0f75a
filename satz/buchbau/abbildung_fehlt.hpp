#pragma once
// Why a figure a chapter shows is missing from an output, in the words the print's placeholder,
// the e-book's placeholder and the build's warning share.
#include <string>

#include "satz/buchbau/abbildungsort.hpp"

namespace satz {

// For a figure that lies outside both folders or is not found.
std::string abbildung_fehlt_grund(const std::string& bezug, Bildlage lage);

}  // namespace satz
