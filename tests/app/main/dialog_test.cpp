// The dialog building blocks on their element trees: which look each answer gets, the key hint
// of a confirmation, and that only the darkened area closes a dialog.
#include "app/main/dialog.hpp"

#include <gtest/gtest.h>

#include "app/design/design.hpp"
#include "app/design/optik.hpp"
#include "app/main/rueckfrage_dialog.hpp"
#include "app/ui/fokus.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

namespace o = oberflaeche;
using El = o::Element<app::Nachricht>;

// The path of a hit runs from the root down to the text, so walking it backwards finds the
// innermost button around the label. The returned reference points into the tree of e, which must
// outlive it.
const o::Knoten& knopf_von(const El& e, std::string_view beschriftung) {
  const auto f = o::finde_text(e, beschriftung);
  EXPECT_TRUE(f) << beschriftung;
  for (auto it = f->pfad.rbegin(); it != f->pfad.rend(); ++it)
    if ((*it)->art == o::Art::Knopf) return **it;
  throw std::runtime_error("kein Knopf");
}

// A look is stored as a function of theme and state, so it is called here for a resting button and
// the results are compared, not the functions.
o::KnopfOptik optik_von(const o::Knoten& k) {
  return std::get<o::KnopfDaten>(k.daten).optik.fn(app::aktuelles_thema(), o::KnopfStatus::Ruhend);
}

// A label must match a danger word exactly: "löschen" and "Löschen …" miss it and get the normal
// or the primary look. "Trotzdem beenden" is dangerous without being highlighted, and "Löschen"
// stays dangerous although it is. In these cases the primary look goes with 16 of right padding,
// the others with 14.
TEST(DialogKnoepfe, GefahrVorHervorhebungUndNurBeiGenauerBeschriftung) {
  const auto& t = app::aktuelles_thema();
  const auto ruhend = o::KnopfStatus::Ruhend;
  struct Fall {
    const char* beschriftung;
    bool hervorgehoben;
    o::KnopfOptik erwartet;
    float rechts;
  };
  const Fall faelle[] = {
      {"Löschen", true, app::optik_gefahr(t, ruhend), 14},
      {"Trotzdem beenden", false, app::optik_gefahr(t, ruhend), 14},
      {"löschen", false, app::optik_knopf(t, ruhend), 14},
      {"Löschen …", true, app::optik_knopf_primaer(t, ruhend), 16},
      {"Speichern", true, app::optik_knopf_primaer(t, ruhend), 16},
  };
  std::vector<app::RueckfrageKnopf> knoepfe;
  for (const Fall& f : faelle) knoepfe.push_back({app::nachrichten::RueckfrageSchliessen{}, f.beschriftung, f.hervorgehoben});
  // The 3 is the index given to the first button, so the five buttons send 3 to 7. They send
  // RueckfrageKnopfGedrueckt with that index, not the message stored in the button itself.
  const auto els = app::dialog_knoepfe(knoepfe, 3);
  for (std::size_t i = 0; i < els.size(); ++i) {
    const o::Knoten& k = knopf_von(els[i], faelle[i].beschriftung);
    EXPECT_EQ(optik_von(k), faelle[i].erwartet) << faelle[i].beschriftung;
    EXPECT_EQ(k.masse.innenabstand.rechts, faelle[i].rechts) << faelle[i].beschriftung;
    EXPECT_NE(app::fokus_daten(els[i].k), nullptr) << "Tastaturfokus fehlt: " << faelle[i].beschriftung;
    const auto m = o::druecke(*o::finde_text(els[i], faelle[i].beschriftung));
    ASSERT_TRUE(m && m->als<app::nachrichten::RueckfrageKnopfGedrueckt>());
    EXPECT_EQ(m->als<app::nachrichten::RueckfrageKnopfGedrueckt>()->index, 3 + i);
  }
}

TEST(Rueckfrage, TastenhinweisNachZahlDerKnoepfe) {
  app::Rueckfrage eins{"Fehler", "Es ging nicht.", {{app::nachrichten::RueckfrageSchliessen{}, "OK", true}}};
  // The tree is a temporary that ends with this statement, so the hit may only be tested here, not
  // kept.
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
  // These steps go by position: the mouse area, the shell with its top padding, then the card two
  // levels further down. A wrapper added in between shifts the nodes, and the checks would read
  // the measures of the wrong one.
  const o::Knoten& huelle = e.k.kinder.at(0);
  EXPECT_EQ(huelle.masse.innenabstand.oben, 130);
  const o::Knoten& karte = huelle.kinder.at(0).kinder.at(0);
  EXPECT_EQ(karte.masse.max_breite, 480);
}

}  // namespace
