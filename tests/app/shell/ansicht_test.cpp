// The view's tree: the status line, and the confirmation dialog's buttons with their indices.
#include <gtest/gtest.h>

#include "app/shell/ansicht.hpp"
#include "app/shell/beenden.hpp"
#include "app/shell/editor.hpp"
#include "kern/lib/demo.hpp"

namespace {

// Walks the tree depth first, a node before its children, and appends to both lists, so the button
// indices come out in tree order. Buttons without a press message are passed over. A button whose
// message is not a RueckfrageKnopfGedrueckt fails the test, so the trees given here may hold no
// other pressable button.
void sammeln(const oberflaeche::Knoten& k, std::vector<std::string>& texte, std::vector<std::size_t>& knoepfe) {
  if (const auto* t = std::get_if<oberflaeche::TextDaten>(&k.daten)) texte.push_back(t->text);
  if (const auto* d = std::get_if<oberflaeche::KnopfDaten>(&k.daten); d && d->bei_druck) {
    const auto* n = std::any_cast<app::Nachricht>(&*d->bei_druck);
    EXPECT_NE(n, nullptr);
    const auto* knopf = n ? n->als<app::nachrichten::RueckfrageKnopfGedrueckt>() : nullptr;
    EXPECT_NE(knopf, nullptr);
    if (knopf) knoepfe.push_back(knopf->index);
  }
  for (const auto& kind : k.kinder) sammeln(kind, texte, knoepfe);
}

TEST(Ansicht, ZeigtStatusUndDieFrageMitIhrenKnoepfen) {
  app::Anwendung a;
  a.offenes_buch = kern::demo_buch();
  a.status = "Gespeichert";
  // With autosave off and a part marked as changed, the quit request has to ask, which is what
  // puts the dialog into the tree.
  a.konfig.autospeichern = false;
  a.geaenderte_teile.insert("teil-1");
  app::beenden_angefragt(a);
  std::vector<std::string> texte;
  std::vector<std::size_t> knoepfe;
  sammeln(app::ansicht(a).k, texte, knoepfe);
  EXPECT_NE(std::find(texte.begin(), texte.end(), "Gespeichert"), texte.end());
  EXPECT_NE(std::find(texte.begin(), texte.end(), "Soll vor dem Beenden gespeichert werden?"), texte.end());
  EXPECT_NE(std::find(texte.begin(), texte.end(), "Verwerfen"), texte.end());
  EXPECT_EQ(knoepfe, (std::vector<std::size_t>{0, 1, 2}));
}

}  // namespace
