// The diagram store: a placeholder until the worker has rendered a source, each source rendered
// once however often the view asks, and the failure text kept like a picture.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "app/ui/vorschau/diagrammvorrat.hpp"
#include "gemeinsam/qt_anwendung.hpp"

namespace {

using namespace std::chrono_literals;

TEST(Diagrammvorrat, ZeichnetJedeQuelleEinmalAbseitsDesAufrufers) {
  std::atomic<int> gezeichnet = 0;
  std::latch fertig(2);
  app::Diagrammvorrat vorrat([&] { fertig.count_down(); }, [&](std::string_view q) -> app::DiagrammErgebnis {
    ++gezeichnet;
    if (q == "kaputt") return std::unexpected(std::string("Mermaid: Syntaxfehler"));
    return std::make_shared<const std::string>("<svg/>");
  });
  EXPECT_FALSE(vorrat.abrufen("graph TD"));
  EXPECT_FALSE(vorrat.abrufen("graph TD"));
  EXPECT_FALSE(vorrat.abrufen("kaputt"));
  fertig.wait();
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(vorrat.abrufen("graph TD"));
  EXPECT_EQ(***vorrat.abrufen("graph TD"), "<svg/>");
  EXPECT_EQ(vorrat.abrufen("kaputt")->error(), "Mermaid: Syntaxfehler");
  EXPECT_EQ(gezeichnet, 2);
}

TEST(Diagrammvorrat, EndetWaehrendNochGezeichnetWird) {
  std::atomic<bool> begonnen = false;
  {
    app::Diagrammvorrat vorrat({}, [&](std::string_view) -> app::DiagrammErgebnis {
      begonnen = true;
      std::this_thread::sleep_for(50ms);
      return std::make_shared<const std::string>("<svg/>");
    });
    vorrat.abrufen("a");
    vorrat.abrufen("b");
    while (!begonnen) std::this_thread::sleep_for(1ms);
  }
  SUCCEED();
}

std::vector<std::string> qt_warnungen;

void warnung_merken(QtMsgType typ, const QMessageLogContext&, const QString& text) {
  if (typ == QtWarningMsg) qt_warnungen.push_back(text.toStdString());
}

// A real diagram from the renderer, as the text preview draws it: Qt's SVG reader takes every
// element, the picture holds the dark strokes and labels of the diagram, and no arrow head is
// drawn in place at the top left corner.
TEST(Diagrammvorrat, MermaidBildIstFuerQtLesbar) {
  testhilfe::qt_anwendung();
  const auto ergebnis =
      app::Diagrammvorrat::mermaid_zeichner()("graph TD\n  A[Der Compiler prüft] --> B[Ende]\n  B --> C{Fertig?}\n");
  ASSERT_TRUE(ergebnis) << ergebnis.error();
  const std::string& svg = **ergebnis;
  qt_warnungen.clear();
  const auto vorher = qInstallMessageHandler(warnung_merken);
  QSvgRenderer leser(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
  QImage bild(400, 600, QImage::Format_ARGB32);
  bild.fill(Qt::white);
  {
    QPainter maler(&bild);
    leser.render(&maler);
  }
  qInstallMessageHandler(vorher);
  EXPECT_TRUE(leser.isValid());
  EXPECT_TRUE(qt_warnungen.empty()) << qt_warnungen.size() << " Warnungen, die erste: " << qt_warnungen.front();
  int dunkel = 0;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x) dunkel += qGray(bild.pixel(x, y)) < 128;
  EXPECT_GT(dunkel, 200);
  EXPECT_EQ(qGray(bild.pixel(3, 3)), 255);
}

}  // namespace
