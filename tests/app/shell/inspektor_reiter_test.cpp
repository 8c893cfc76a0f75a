// Choosing an inspector tab shows the inspector; a number past the last tab chooses the last.
#include <gtest/gtest.h>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/pruefen/nachrichten.hpp"

namespace {

namespace n = app::nachrichten;

TEST(InspektorReiter, WaehltUndZeigtDenInspektor) {
  app::Anwendung a;
  for (const auto& [gesendet, gewaehlt] : std::vector<std::pair<std::uint8_t, std::uint8_t>>{{1, 1}, {3, 3}, {7, 3}, {0, 0}}) {
    a.navigation.details = false;
    app::aktualisieren(a, n::DetailsReiterWaehlen{gesendet});
    EXPECT_EQ(a.pruefen.details_reiter, gewaehlt);
    EXPECT_TRUE(a.navigation.details);
  }
}

}  // namespace
