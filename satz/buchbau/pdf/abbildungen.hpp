#pragma once
// The files the typesetter reads besides the book's source, for one print variant: the listing
// theme, the figures (in grey for the greyscale print), the diagrams and the cover.
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "satz/buchbau/pdf/bildformat.hpp"
#include "satz/buchbau/quelldatei.hpp"

namespace satz {

using Satzdateien = std::map<std::string, Bildbytes>;

// Never fails; every problem is a warning appended to `hinweise`. Figure references resolve
// against the first folder, then the second, and are read only inside them; each enters under
// `abbildung_schluessel`. Every figure the markup calls gets an entry: its bytes, or no bytes
// where it could not be prepared, for which the template draws the placeholder; every diagram
// gets a drawing or its placeholder. So a missing figure never ends the compile.
Satzdateien abbildungen_vorbereiten(std::span<const Quelldatei> kapitel, const std::filesystem::path& erster_ordner,
                                    const std::filesystem::path& zweiter_ordner, bool grau,
                                    const std::optional<std::filesystem::path>& umschlag,
                                    std::vector<std::string>& hinweise);

// "cover.png" when the files hold the cover: the cover path to pass to buch_typst.
std::optional<std::string> umschlag_im_satz(const Satzdateien& dateien);

}  // namespace satz
