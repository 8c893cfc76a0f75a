// The program's real window on the virtual display in the Zandorel design, dark and light: the
// top and status bars show the design's colours where the view puts them. With
// ZANDOREL_BILDSCHIRMFOTOS set to a folder, each picture is kept there to be looked at.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QWindow>
#include <cstdlib>
#include <fmt/format.h>

#include "app/main/ansicht.hpp"
#include "app/main/design.hpp"
#include "app/shell/programm.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/umgebung.hpp"
#include "plattform/oberflaeche/abgleich.hpp"
#include "plattform/oberflaeche/suche.hpp"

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

// The live button that the view's element with text t lies in: the element's path followed
// through the live tree, child by child, up to the nearest button.
oberflaeche::Lebend* live_knopf(oberflaeche::Laufzeit<app::Anwendung, app::Nachricht>& l, std::string_view t) {
  const auto ansicht = app::ansicht(l.zustand());
  const auto f = oberflaeche::finde_text(ansicht, t);
  if (!f) return nullptr;
  oberflaeche::Lebend* w = l.baum().wurzel();
  oberflaeche::Lebend* knopf = nullptr;
  for (std::size_t i = 1; i < f->pfad.size() && w; ++i) {
    const auto stelle = static_cast<std::size_t>(f->pfad[i] - f->pfad[i - 1]->kinder.data());
    const auto kinder = w->kinder();
    w = stelle < kinder.size() ? kinder[stelle] : nullptr;
    if (w && w->art() == oberflaeche::Art::Knopf) knopf = w;
  }
  return knopf;
}

void klicken(QWidget* w) {
  const QPointF lokal(w->width() / 2.0, w->height() / 2.0), global(w->mapToGlobal(lokal));
  QMouseEvent druck(QEvent::MouseButtonPress, lokal, global, Qt::LeftButton, Qt::LeftButton, {});
  QMouseEvent los(QEvent::MouseButtonRelease, lokal, global, Qt::LeftButton, Qt::NoButton, {});
  QApplication::sendEvent(w, &druck);
  QApplication::sendEvent(w, &los);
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
             nahe(bild.pixelColor(bild.width() - 3, bild.height() - 3), farben.leiste);
    })) << (hell ? "hell" : "dunkel");
    if (const char* ordner = std::getenv("ZANDOREL_BILDSCHIRMFOTOS"))
      bild.save(QString::fromStdString(fmt::format("{}/hauptfenster-{}.png", ordner, hell ? "hell" : "dunkel")));

    // A press on a tab of the live window switches the page, and the status bar follows.
    oberflaeche::Lebend* bauen = live_knopf(*l, "Bauen");
    ASSERT_NE(bauen, nullptr);
    klicken(bauen);
    EXPECT_TRUE(warten_bis([&] { return l->zustand().bereich == app::Bereich::Bauen; }));
    EXPECT_FALSE(oberflaeche::finde_text_teil(app::ansicht(l->zustand()), "Spalte"));
    f.close();
    EXPECT_TRUE(warten_bis([&] { return !f.isVisible(); }));
  }
}

}  // namespace
