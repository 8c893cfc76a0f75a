// The 500 ms tick runs only while an autosave waits.
#include <gtest/gtest.h>

#include "app/shell/abonnements.hpp"

namespace {

std::size_t takte(const app::Anwendung& a) {
  std::size_t n = 0;
  for (const auto& abo : app::abonnements(a)) n += std::holds_alternative<oberflaeche::AboKern::Takt>(abo.k.art);
  return n;
}

TEST(Abonnements, TaktNurWennAutospeichernWartet) {
  app::Anwendung a;
  EXPECT_EQ(takte(a), 0u);
  a.geaenderte_teile.insert("teil-1");
  EXPECT_EQ(takte(a), 0u);  // no instant of the change yet
  a.letzte_aenderung = std::chrono::steady_clock::now();
  EXPECT_EQ(takte(a), 1u);
  a.konfig.autospeichern = false;
  EXPECT_EQ(takte(a), 0u);
  a.konfig.autospeichern = true;
  a.geaenderte_teile.clear();
  EXPECT_EQ(takte(a), 0u);
  // Close request, keyboard and resize are always there.
  EXPECT_EQ(app::abonnements(a).size(), 3u);
}

}  // namespace
