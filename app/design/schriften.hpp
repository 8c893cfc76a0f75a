#pragma once
// The font families the window and the chapter editor ask for, each a chain the toolkit tries
// in order. Libertinus Serif is built into the program (app/shell/schriftdateien.hpp).
#include <QFont>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

#include "plattform/oberflaeche/knoten.hpp"

namespace app {

// The window's text and the editor's serif.
const std::vector<std::string>& serif_familien();

// The editor's families for the setting's choice: 0 sans-serif, 2 monospace, anything else serif.
const std::vector<std::string>& editor_familien(std::uint8_t schriftart);

QStringList qfamilien(const std::vector<std::string>& familien);

// The editor's regular face for the choice, with the style hint that picks a system face of the
// same kind when no family of the chain is installed.
QFont editor_schrift(std::uint8_t schriftart);

// The editor's chain as a font of the widget layer, so that the text preview, the manual and the
// version view set their prose in the face the editor shows.
oberflaeche::Schrift editor_schriftkette(std::uint8_t schriftart);

}  // namespace app
