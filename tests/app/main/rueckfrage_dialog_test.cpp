// The confirmation dialog on its element tree: the key hint after the number of answers, and
// that only the darkened area closes it.
#include "app/main/rueckfrage_dialog.hpp"

#include <gtest/gtest.h>

#include <any>

#include "app/shell/dialoge/nachrichten.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

namespace o = oberflaeche;
using El = o::Element<app::Nachricht>;

TEST(Rueckfrage, TastenhinweisNachZahlDerKnoepfe) {
  app::Rueckfrage eins{"Fehler", "Es ging nicht.", {{app::nachrichten::RueckfrageSchliessen{}, "OK", true}}};
  EXPECT_TRUE(o::finde_text(app::rueckfrage_dialog(eins), "Esc schließt"));
  app::Rueckfrage zwei = eins;
  zwei.knoepfe.push_back({app::nachrichten::RueckfrageSchliessen{}, "Abbrechen", false});
  EXPECT_TRUE(o::finde_text(app::rueckfrage_dialog(zwei), "Esc bricht ab"));
}

TEST(ModalHuelle, NurDieAbgedunkelteFlaecheSchliesst) {
  app::Rueckfrage r{"Titel", "Erklärung", {{app::nachrichten::RueckfrageSchliessen{}, "OK", true}}};
  const El e = app::rueckfrage_dialog(r);
  // The outermost element takes left presses on the dimmed area and closes every dialog.
  const auto* maus = std::get_if<o::MausbereichDaten>(&e.k.daten);
  ASSERT_TRUE(maus && maus->bei_links);
  EXPECT_TRUE(std::any_cast<app::Nachricht>(*maus->bei_links).als<app::nachrichten::RueckfrageSchliessen>());
  // Between it and the card's title lies the opaque area, so a press on the card stays there.
  const auto titel = o::finde_text(e, "Titel");
  ASSERT_TRUE(titel);
  bool undurchlaessig = false;
  for (const o::Knoten* k : titel->pfad) undurchlaessig |= k->art == o::Art::Undurchlaessig;
  EXPECT_TRUE(undurchlaessig);
  const o::Knoten& huelle = e.k.kinder.at(0);
  EXPECT_EQ(huelle.masse.innenabstand.oben, 130);
  const o::Knoten& karte = huelle.kinder.at(0).kinder.at(0);
  EXPECT_EQ(karte.masse.max_breite, 480);
}

}  // namespace
