/*
 * Registers the window's font files with Qt: one function holds the fixed list, the other walks a
 * list it is given and collects the paths that Qt refuses. A refused file does not stop the walk,
 * so an empty result means that every file given was loaded.
 */
#include "app/shell/schriftdateien.hpp"

#include <QFontDatabase>
#include <QString>
#include <fmt/format.h>

#include <cstdio>

namespace app {

const std::vector<std::string>& fensterschriften() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // returned reference.
  static const std::vector<std::string> dateien{
      ":/zandorel/schriften/libertinus-serif-latin-400-normal.woff",
      ":/zandorel/schriften/libertinus-serif-latin-700-normal.woff",
      ":/zandorel/schriften/libertinus-serif-latin-400-italic.woff",
      ":/zandorel/schriften/libertinus-serif-latin-700-italic.woff",
      ":/zandorel/schriften/libertinus-serif-latin-600-normal.woff",
      ":/zandorel/schriften/libertinus-serif-latin-600-italic.woff",
      "/usr/share/texmf/fonts/opentype/public/lm-math/latinmodern-math.otf",
      "/usr/share/texmf/fonts/opentype/public/lm/lmroman10-regular.otf",
      "/usr/share/texmf/fonts/opentype/public/lm/lmroman10-bold.otf",
      "/usr/share/texmf/fonts/opentype/public/lm/lmroman10-italic.otf",
      "/usr/share/texmf/fonts/opentype/public/lm/lmroman10-bolditalic.otf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-BoldOblique.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Oblique.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
  };
  return dateien;
}

std::vector<std::string> schriften_laden(const std::vector<std::string>& dateien) {
  std::vector<std::string> fehlend;
  for (const std::string& datei : dateien) {
    // Qt answers with a font id counted from 0, or -1 on failure, so 0 is a success too.
    if (QFontDatabase::addApplicationFont(QString::fromStdString(datei)) >= 0) continue;
    std::fputs(fmt::format("Schrift nicht ladbar: {}\n", datei).c_str(), stderr);
    fehlend.push_back(datei);
  }
  return fehlend;
}

}  // namespace app
