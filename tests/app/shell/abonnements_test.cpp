// The sources follow the state: the 500 ms tick while one of its steps waits, the 100 ms tick while
// typesetting or a build runs, the mouse while the inspector's border is dragged.
#include <gtest/gtest.h>

#include <any>

#include "app/shell/abonnements.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/bau/nachrichten.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
#include "app/shell/sprache/nachrichten.hpp"

namespace {

using Kern = oberflaeche::AboKern;

std::vector<std::string> takte(const app::Anwendung& a) {
  std::vector<std::string> namen;
  for (const auto& abo : app::abonnements(a))
    if (const auto* t = std::get_if<Kern::Takt>(&abo.k.art)) namen.push_back(t->identitaet);
  return namen;
}

using Namen = std::vector<std::string>;

TEST(Abonnements, TaktNurWennAutospeichernWartet) {
  app::Anwendung a;
  EXPECT_EQ(takte(a), Namen{});
  a.band.geaenderte_teile.insert("teil-1");
  EXPECT_EQ(takte(a), Namen{});  // no instant of the change yet
  a.band.letzte_aenderung = std::chrono::steady_clock::now();
  EXPECT_EQ(takte(a), Namen{"takt"});
  a.konfig.autospeichern = false;
  EXPECT_EQ(takte(a), Namen{});
  a.konfig.autospeichern = true;
  a.band.geaenderte_teile.clear();
  EXPECT_EQ(takte(a), Namen{});
  // Close request, keyboard and resize are always there.
  EXPECT_EQ(app::abonnements(a).size(), 3u);
}

// A due mark keeps the tick only until its step has run: were it left set, the window would
// wake every 500 ms for as long as the workbench runs.
TEST(Abonnements, FaelligeMarkeHaeltDenTaktNurBisIhrSchrittLief) {
  app::Anwendung a;
  a.navigation.live_vorschau = true;
  const auto jetzt = std::chrono::steady_clock::now();
  a.pruefen.vorschau_faellig = jetzt;
  a.sprache.pruefung_faellig = jetzt;
  EXPECT_EQ(takte(a), Namen{"takt"});
  for (int i = 0; i < 3 && !takte(a).empty(); ++i) app::aktualisieren(a, app::nachrichten::Takt{jetzt + std::chrono::seconds(10)});
  EXPECT_FALSE(a.pruefen.vorschau_faellig);
  EXPECT_FALSE(a.sprache.pruefung_faellig);
  EXPECT_EQ(takte(a), Namen{});
}

TEST(Abonnements, AnimationWaehrendSatzOderBefehl) {
  app::Anwendung a;
  a.bau.satz_laeuft = true;
  EXPECT_EQ(takte(a), Namen{"animation"});
  a.bau.satz_laeuft = false;
  a.bau.laufender_befehl = 0;
  EXPECT_EQ(takte(a), Namen{"animation"});
  const auto abos = app::abonnements(a);
  for (const auto& abo : abos)
    if (const auto* t = std::get_if<Kern::Takt>(&abo.k.art)) {
      EXPECT_EQ(t->intervall, std::chrono::milliseconds(100));
      EXPECT_NE(std::any_cast<app::Nachricht>(t->fn()).als<app::nachrichten::Animationstakt>(), nullptr);
    }
}

template <class Art>
const Art* quelle(const std::vector<oberflaeche::Abo<app::Nachricht>>& abos) {
  for (const auto& abo : abos)
    if (const auto* q = std::get_if<Art>(&abo.k.art)) return q;
  return nullptr;
}

TEST(Abonnements, MausNurBeimZiehenUndLoslassenBeendetEs) {
  app::Anwendung a;
  EXPECT_EQ(quelle<Kern::Mausbewegung>(app::abonnements(a)), nullptr);
  a.pruefen.inspektor_ziehen = true;
  const auto abos = app::abonnements(a);
  const auto* bewegt = quelle<Kern::Mausbewegung>(abos);
  const auto* los = quelle<Kern::Mausloslassen>(abos);
  ASSERT_TRUE(bewegt && los);
  EXPECT_FLOAT_EQ(std::any_cast<app::Nachricht>(bewegt->fn({312.5f, 9})).als<app::nachrichten::InspektorZiehen>()->x,
                  312.5f);
  const auto ende = std::any_cast<app::Nachricht>(los->fn({0, 0}));
  ASSERT_NE(ende.als<app::nachrichten::InspektorZiehenEnde>(), nullptr);
  EXPECT_FALSE(ende.als<app::nachrichten::InspektorZiehenEnde>()->beginnt);
}

TEST(Abonnements, TaktTraegtSeinenZeitpunkt) {
  app::Anwendung a;
  a.band.geaenderte_teile.insert("teil-1");
  a.band.letzte_aenderung = std::chrono::steady_clock::now();
  const auto vorher = std::chrono::steady_clock::now();
  for (const auto& abo : app::abonnements(a)) {
    if (const auto* t = std::get_if<Kern::Takt>(&abo.k.art)) {
      EXPECT_GE(std::any_cast<app::Nachricht>(t->fn()).als<app::nachrichten::Takt>()->jetzt, vorher);
    }
  }
}

}  // namespace
