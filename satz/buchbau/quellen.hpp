#pragma once
// The chapter sources of one build: the files that the series profile lists for a volume, each
// read once and converted into what every output needs.
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "satz/buchbau/profil.hpp"
#include "satz/buchbau/quelldatei.hpp"

namespace satz {

// The listed sources in the order of quellen; never fails. An entry that cannot be read, and
// one that would lead out of the volume folder (absolute, with "..", or through a link), is
// left out with the warning "Datei {} nicht gefunden, wird übersprungen."; it still counts for
// the heading prefix "s{position}_". A raw HTML line of a Markdown source that the print cannot
// set is named with file and line, and so is a reference that leads to no number ("Verweis ins
// Leere"). An empty list means no listed source could be read.
std::vector<Quelldatei> kapitel_quellen(const std::filesystem::path& bandordner, const Profil& profil,
                                        std::vector<std::string>& hinweise);

// The two halves of kapitel_quellen, for a caller that writes the sections while the print is
// typeset: the sources read into blocks with the book's numbers in headings and references
// (html still empty), and the XHTML body of each, with every listing of the book highlighted
// in one request.
std::vector<Quelldatei> quellen_lesen(const std::filesystem::path& bandordner, const Profil& profil,
                                      std::vector<std::string>& hinweise);
std::vector<std::string> abschnitte_html(std::span<const Quelldatei> quellen);

}  // namespace satz
