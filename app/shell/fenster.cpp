#include "app/shell/fenster.hpp"

#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QScreen>
#include <filesystem>

namespace app {

namespace {

// The packaged faces the window and the editor use, in the order they are loaded: Linux
// Libertine for Libertinus Serif, Latin Modern (math, then roman 10) for New Computer Modern,
// which Debian does not package, and DejaVu Sans Mono. A missing file is skipped.
constexpr const char* schriftdateien[] = {
    "/usr/share/fonts/opentype/linux-libertine/LinLibertine_R.otf",
    "/usr/share/fonts/opentype/linux-libertine/LinLibertine_RB.otf",
    "/usr/share/fonts/opentype/linux-libertine/LinLibertine_RI.otf",
    "/usr/share/fonts/opentype/linux-libertine/LinLibertine_RBI.otf",
    "/usr/share/fonts/opentype/linux-libertine/LinLibertine_RZ.otf",
    "/usr/share/fonts/opentype/linux-libertine/LinLibertine_RZI.otf",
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

// 256 × 256: a white "Z" in Linux Libertine Bold on a rounded blue square, built into the
// program as a resource (app/shell/fenstersymbol.png).
QIcon fenstersymbol() { return QIcon(":/zandorel/fenstersymbol.png"); }

}  // namespace

void anwendung_einrichten(QApplication& qt) {
  QApplication::setApplicationName("zandorel");
  QGuiApplication::setDesktopFileName("org.zandorel.Werk");
  qt.setQuitOnLastWindowClosed(true);
  for (const char* datei : schriftdateien)
    if (std::filesystem::exists(datei)) QFontDatabase::addApplicationFont(datei);
  QFont standard;
  // Libertinus Serif where it is installed, else Linux Libertine, the face it grew from.
  standard.setFamilies({"Libertinus Serif", "Linux Libertine O", "serif"});
  standard.setPixelSize(16);
  QApplication::setFont(standard);
}

void fenster_einrichten(QWidget& fenster) {
  fenster.setWindowIcon(fenstersymbol());
  if (QScreen* schirm = fenster.screen()) {
    QRect rahmen = fenster.frameGeometry();
    rahmen.moveCenter(schirm->availableGeometry().center());
    fenster.move(rahmen.topLeft());
  }
}

}  // namespace app
