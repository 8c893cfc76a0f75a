// The dialog buttons on their element trees: which look each answer gets, that each takes the
// keyboard focus and which answer it sends.
#include "app/ui/zusatz/dialog.hpp"

#include <gtest/gtest.h>

#include "app/design/design.hpp"
#include "app/design/optik.hpp"
#include "app/ui/zusatz/fokus.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

namespace o = oberflaeche;
using El = o::Element<app::Nachricht>;

// Walks the path to the text from the innermost node outwards, so it returns the nearest button
// around the caption. The reference points into e, which must outlive it.
const o::Knoten& knopf_von(const El& e, std::string_view beschriftung) {
  const auto f = o::finde_text(e, beschriftung);
  EXPECT_TRUE(f) << beschriftung;
  for (auto it = f->pfad.rbegin(); it != f->pfad.rend(); ++it)
    if ((*it)->art == o::Art::Knopf) return **it;
  throw std::runtime_error("kein Knopf");
}

// The look is a function of theme and state; evaluated at rest, it can be compared by value with
// the expected one.
o::KnopfOptik optik_von(const o::Knoten& k) {
  return std::get<o::KnopfDaten>(k.daten).optik.fn(app::aktuelles_thema(), o::KnopfStatus::Ruhend);
}

TEST(DialogKnoepfe, GefahrVorHervorhebungUndNurBeiGenauerBeschriftung) {
  const auto& t = app::aktuelles_thema();
  const auto ruhend = o::KnopfStatus::Ruhend;
  struct Fall {
    const char* beschriftung;
    bool hervorgehoben;
    o::KnopfOptik erwartet;
    float rechts;
  };
  // The caption decides first: "Löschen" looks dangerous although it is highlighted, and "Trotzdem
  // beenden" although it is not. The match is exact, so a small first letter or an added ellipsis
  // falls back to the highlight flag. The primary look also has a wider right padding, 16 instead
  // of 14.
  const Fall faelle[] = {
      {"Löschen", true, app::optik_gefahr(t, ruhend), 14},
      {"Trotzdem beenden", false, app::optik_gefahr(t, ruhend), 14},
      {"löschen", false, app::optik_knopf(t, ruhend), 14},
      {"Löschen …", true, app::optik_knopf_primaer(t, ruhend), 16},
      {"Speichern", true, app::optik_knopf_primaer(t, ruhend), 16},
  };
  std::vector<app::RueckfrageKnopf> knoepfe;
  for (const Fall& f : faelle) knoepfe.push_back({app::nachrichten::RueckfrageSchliessen{}, f.beschriftung, f.hervorgehoben});
  // The 3 is the index of the first button, so a row can continue the numbering of an earlier one.
  const auto els = app::dialog_knoepfe(knoepfe, 3);
  for (std::size_t i = 0; i < els.size(); ++i) {
    const o::Knoten& k = knopf_von(els[i], faelle[i].beschriftung);
    EXPECT_EQ(optik_von(k), faelle[i].erwartet) << faelle[i].beschriftung;
    EXPECT_EQ(k.masse.innenabstand.rechts, faelle[i].rechts) << faelle[i].beschriftung;
    EXPECT_NE(app::fokus_daten(els[i].k), nullptr) << "Tastaturfokus fehlt: " << faelle[i].beschriftung;
    // A press does not send the answer's own message, here RueckfrageSchliessen, but reports which
    // button was pressed. The five buttons give the indexes 3 to 7.
    const auto m = o::druecke(*o::finde_text(els[i], faelle[i].beschriftung));
    ASSERT_TRUE(m && m->als<app::nachrichten::RueckfrageKnopfGedrueckt>());
    EXPECT_EQ(m->als<app::nachrichten::RueckfrageKnopfGedrueckt>()->index, 3 + i);
  }
}

}  // namespace
