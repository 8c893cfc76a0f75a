// The diagram store: a placeholder until the worker has rendered a source, each source rendered
// once however often the view asks, and the failure text kept like a picture.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>

#include "app/ui/vorschau/diagrammvorrat.hpp"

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

}  // namespace
