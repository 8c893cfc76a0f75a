// The program's real window on the virtual display in the Zandorel design, dark and light: the
// top bar, page and status bar show the design's colours where the view puts them. With
// ZANDOREL_BILDSCHIRMFOTOS set to a folder, each picture is kept there to be looked at.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QWindow>
#include <cstdlib>
#include <fmt/format.h>

#include "app/main/design.hpp"
#include "app/shell/programm.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"

namespace {

template <class F>
bool warten_bis(F bedingung) {
  QElapsedTimer uhr;
  uhr.start();
  while (!bedingung() && uhr.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 10);
  return bedingung();
}

bool nahe(QColor a, oberflaeche::Farbe f) {
  const QColor b = QColor::fromRgbF(f.r, f.g, f.b);
  return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

TEST(Hauptfenster, ZandorelDunkelUndHell) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "keine Anzeige";
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  for (bool hell : {false, true}) {
    testhilfe::TempOrdner tmp;
    testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json",
                               fmt::format(R"({{"hell": {}, "stil": "zandorel", "sprachpruefung": false}})", hell));
    std::optional<oberflaeche::Laufzeit<app::Anwendung, app::Nachricht>> l;
    {
      testhilfe::Umgebung u;
      u.setzen("XDG_CONFIG_HOME", (tmp / "konfig").string());
      u.setzen("XDG_DATA_HOME", (tmp / "daten").string());
      l.emplace(app::programm());
    }
    auto& f = l->fenster();
    ASSERT_TRUE(warten_bis([&] { return f.windowHandle() && f.windowHandle()->isExposed(); }));
    ASSERT_EQ(app::darstellung().hell, hell);
    const auto& farben = app::aktuelle_farben();
    QImage bild;
    // The widget draws itself into the picture, so other windows on the display cannot cover it.
    EXPECT_TRUE(warten_bis([&] {
      QApplication::processEvents();
      bild = f.grab().toImage();
      return !bild.isNull() && nahe(bild.pixelColor(bild.width() - 3, 3), farben.flaeche) &&
             nahe(bild.pixelColor(bild.width() / 2, bild.height() / 2), farben.hintergrund) &&
             nahe(bild.pixelColor(bild.width() - 3, bild.height() - 3), farben.leiste);
    })) << (hell ? "hell" : "dunkel");
    if (const char* ordner = std::getenv("ZANDOREL_BILDSCHIRMFOTOS"))
      bild.save(QString::fromStdString(fmt::format("{}/hauptfenster-{}.png", ordner, hell ? "hell" : "dunkel")));
    f.close();
    EXPECT_TRUE(warten_bis([&] { return !f.isVisible(); }));
  }
}

}  // namespace
