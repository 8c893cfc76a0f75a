// The kinds without an arm yet: the test prints their list, and a kind of them, sent through the
// update step or by a press in the real window, names itself in the status line once instead of
// vanishing.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <iostream>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/main/ansicht.hpp"
#include "app/shell/nachrichten/einstellungen.hpp"
#include "app/shell/offen.hpp"
#include "gemeinsam/fensterhilfe.hpp"
#include "gemeinsam/programmstart.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "gemeinsam/xeingabe.hpp"
#include "plattform/oberflaeche/suche.hpp"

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

// The status bar's support button sends a kind whose arm is not built yet.
TEST(OffeneArten, KlickZeigtDieMeldungInDerStatusleiste) {
  if constexpr (!app::noch_offen<n::SpendenSeiteOeffnen>) GTEST_SKIP() << "SpendenSeiteOeffnen hat seinen Arm.";
  if (!testhilfe::eigene_anzeige()) GTEST_SKIP() << "keine eigene Anzeige";
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  testhilfe::XEingabe eingabe;
  ASSERT_TRUE(eingabe.bereit());
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "konfig/zandorel/einstellungen.json", R"({"sprachpruefung": false})");
  auto l = testhilfe::programm_starten(tmp.pfad());
  ASSERT_TRUE(l);
  auto& f = l->fenster();
  QWidget* knopf = testhilfe::live_knopf(l->baum(), app::ansicht(l->zustand()), "☕ Unterstützen");
  ASSERT_NE(knopf, nullptr);
  ASSERT_TRUE(eingabe.fokus(f));
  eingabe.klicken(*knopf, knopf->rect().center());
  const std::string meldung = "Noch nicht behandelt: SpendenSeiteOeffnen";
  QWidget* zeile = nullptr;
  ASSERT_TRUE(testhilfe::warten_bis([&] {
    const auto fund = oberflaeche::finde_text(app::ansicht(l->zustand()), meldung);
    zeile = fund ? testhilfe::lebend_zu(l->baum(), *fund) : nullptr;
    return zeile && zeile->isVisible();
  })) << l->zustand().status;
  f.close();
  EXPECT_TRUE(testhilfe::warten_bis([&] { return !f.isVisible(); }));
}

}  // namespace
