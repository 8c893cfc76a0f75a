#include "app/shell/fenster.hpp"

#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <filesystem>

#include "app/design/schriften.hpp"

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

// Qt's own German texts, so that the dialogs the toolkit draws (folder and file choice) speak
// German like the rest of the window. Without the translations package they stay English.
void qt_texte_laden(QApplication& qt) {
  auto* texte = new QTranslator(&qt);
  if (texte->load(QLocale(QLocale::German, QLocale::Germany), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(texte);
  else
    delete texte;
}

}  // namespace

void anwendung_einrichten(QApplication& qt) {
  QApplication::setApplicationName("zandorel");
  QGuiApplication::setDesktopFileName("org.zandorel.Werk");
  qt.setQuitOnLastWindowClosed(true);
  qt_texte_laden(qt);
  for (const char* datei : schriftdateien)
    if (std::filesystem::exists(datei)) QFontDatabase::addApplicationFont(datei);
  QFont standard;
  standard.setFamilies(qfamilien(serif_familien()));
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
