#include "app/shell/fenster.hpp"

#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

#include "app/design/schriften.hpp"
#include "app/shell/schriftdateien.hpp"

namespace app {

namespace {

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
  schriften_laden(fensterschriften());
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
