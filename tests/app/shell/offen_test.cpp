// The kinds without an arm yet: the test prints their list, and a kind of them, sent through the
// update step, names itself in the status line once instead of vanishing.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/shell/offen.hpp"

namespace {

namespace n = app::nachrichten;

// The first listed kind that has a plain value, as a message.
[[maybe_unused]] std::optional<app::Nachricht> erste_offene(app::Typliste<>) { return std::nullopt; }

template <class M, class... Rest>
std::optional<app::Nachricht> erste_offene(app::Typliste<M, Rest...>) {
  static_assert((app::Nachrichtenart<M> && ... && app::Nachrichtenart<Rest>), "app/shell/offen.hpp lists something that is not a kind");
  if constexpr (std::is_default_constructible_v<M>)
    return app::Nachricht(M{});
  else
    return erste_offene(app::Typliste<Rest...>{});
}

TEST(OffeneArten, ListeUndEinmaligeMeldung) {
  const std::vector<std::string_view> offen = app::noch_offene_arten();
  std::cout << offen.size() << " Arten noch nicht behandelt:";
  for (std::string_view name : offen) std::cout << ' ' << name;
  std::cout << '\n';
  std::optional<app::Nachricht> m = erste_offene(n::NochOffen{});
  if (!m) GTEST_SKIP() << "Jede Art hat ihren Arm.";
  app::Anwendung a;
  app::aktualisieren(a, *m);
  EXPECT_EQ(a.status, fmt::format("Noch nicht behandelt: {}", offen.front()));
  // The same kind a second time changes nothing.
  a.status = "Gespeichert";
  app::aktualisieren(a, *m);
  EXPECT_EQ(a.status, "Gespeichert");
}

}  // namespace
