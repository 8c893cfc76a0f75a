/*
 * Checks that an area around a button answers a right press with a message carrying the position,
 * while a left click still reaches the button. The test puts one row of 100 by 40 into a window,
 * sends mouse events to the child under a point and reads the messages from gesendet.
 */
#include "app/ui/zusatz/kontext.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <variant>

#include "gemeinsam/qt_anwendung.hpp"
#include "plattform/oberflaeche/abgleich.hpp"

namespace kontextprobe {

struct Geklickt {
  bool operator==(const Geklickt&) const = default;
};
struct Menue {
  float x, y;
  bool operator==(const Menue&) const = default;
};
using Nachricht = std::variant<Geklickt, Menue>;
OBERFLAECHE_BAUSTEINE(Nachricht)

TEST(Kontextbereich, RechtsDruckAufDerZeileLinksKlickFuerIhrenKnopf) {
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  QWidget traeger;
  traeger.resize(300, 200);
  auto* baum = new oberflaeche::Baum(&traeger);
  std::vector<Nachricht> gesendet;
  baum->umgebung().senden = [&](std::any n) { gesendet.push_back(std::any_cast<Nachricht>(n)); };
  baum->anwenden(spalte({app::kontextbereich(knopf(text("Zeile")).bei_druck(Geklickt{}).breite(fest(100)).hoehe(fest(40)),
                                             [](oberflaeche::Punkt p) { return Menue{p.x, p.y}; }),
                         platz().hoehe(fest(100))})
                     .k);
  traeger.show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();

  // The point is in window coordinates and is mapped into the child found there. Where no child
  // lies, nothing is sent.
  const auto druecken = [&](QPoint p, Qt::MouseButton b) {
    QWidget* ziel = traeger.childAt(p);
    if (!ziel) return;
    const QPoint lokal = ziel->mapFrom(&traeger, p);
    QMouseEvent an(QEvent::MouseButtonPress, QPointF(lokal), QPointF(ziel->mapToGlobal(lokal)), b, b, {});
    QMouseEvent los(QEvent::MouseButtonRelease, QPointF(lokal), QPointF(ziel->mapToGlobal(lokal)), b, Qt::NoButton, {});
    QApplication::sendEvent(ziel, &an);
    QApplication::sendEvent(ziel, &los);
  };
  druecken({20, 10}, Qt::RightButton);
  ASSERT_EQ(gesendet.size(), 1u);
  // The row begins at the window's origin, so the window point and the reported point are the
  // same.
  EXPECT_EQ(gesendet[0], Nachricht(Menue{20, 10}));
  druecken({20, 10}, Qt::LeftButton);
  ASSERT_EQ(gesendet.size(), 2u);
  EXPECT_EQ(gesendet[1], Nachricht(Geklickt{}));
  // A width of 100 covers x from 0 to 99 and a height of 40 covers y from 0 to 39, so both points
  // miss by one pixel.
  druecken({100, 10}, Qt::RightButton);
  druecken({20, 40}, Qt::RightButton);
  EXPECT_EQ(gesendet.size(), 2u) << "the right and bottom edges are outside the row";
}

}  // namespace kontextprobe
