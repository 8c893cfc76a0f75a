/*
 * Puts an app state with a single open chapter under the side panel's tests and turns it into
 * element trees. A test first calls oeffnen, which wraps its text in a one-part book and sets that
 * into the shared state; seite then stores the chosen tab in the same state and builds the panel
 * from it. The free helpers read the resulting tree or the message that a press in it sends.
 */
#pragma once
// A state with one open chapter for the side panel's tests, and the look-ups they share.
#include <gtest/gtest.h>

#include <string>

#include "app/main/seitenleiste.hpp"
#include "app/shell/anwendung.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace seitenleiste_test {

using app::Nachricht;
using El = oberflaeche::Element<Nachricht>;

template <class T>
T gesendet(const std::optional<Nachricht>& n) {
  const T* wert = n ? n->als<T>() : nullptr;
  // A missing or different message fails the test but does not end it; the caller gets an empty T,
  // so T needs a default constructor.
  EXPECT_TRUE(wert) << "keine oder eine andere Nachricht";
  return wert ? *wert : T{};
}

inline bool hat_text(const El& e, std::string_view t) { return oberflaeche::finde_text(e, t).has_value(); }

// Every element of the kind at or below k.
inline std::size_t zaehlen(const oberflaeche::Knoten& k, oberflaeche::Art art) {
  std::size_t n = k.art == art ? 1 : 0;
  for (const auto& kind : k.kinder) n += zaehlen(kind, art);
  return n;
}

class Seitenleiste : public ::testing::Test {
 protected:
  app::Anwendung a;

  void oeffnen(std::string text, std::string datei = "teil-1.md", std::uint64_t wortziel = 2000) {
    auto k = kern::kapitel_neu("kap", "Kapitel", datei, std::move(text));
    k.wortziel = wortziel;
    kern::Buch buch;
    buch.teile.push_back({.id = "teil-1", .titel = "Teil", .vorspann = "", .datei = "teil-1.md", .kapitel = {k}});
    app::band_einsetzen(a, std::move(buch), {"Test", std::nullopt});
  }

  El seite(std::uint8_t reiter) {
    a.pruefen.details_reiter = reiter;
    return app::kapitel_seitenleiste(a);
  }
};

}  // namespace seitenleiste_test
