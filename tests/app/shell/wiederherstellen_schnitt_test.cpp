// A version restored from the timeline while a heading typed into an earlier chapter is not yet
// saved (the panel stayed open while the author wrote on there): the save before the restore
// makes that heading a chapter, which takes the restored chapter's running number. The version's text still goes to the chapter the panel was opened
// for, on disk as in the window, and the split-off chapter keeps its own text.
#include <gtest/gtest.h>

#include <string>

#include "app/editor/inhalt.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/band/nachrichten.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/zeitleiste/nachrichten.hpp"
#include "app/shell/zeitleiste/zeitleiste.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/speicher/laden.hpp"

namespace {

namespace n = app::nachrichten;
namespace h = texteditor::handlung;

void am_ende_tippen(app::Anwendung& a, const std::string& text) {
  app::aktualisieren(a, n::EditorAktion{h::Bewegen{texteditor::Bewegung::Textende}});
  app::aktualisieren(a, n::EditorAktion{h::Aendern{texteditor::aenderung::Text{text}}});
}

TEST(WiederherstellenNachNeuemSchnitt, DerStandGehtAnSeinKapitel) {
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "reihenfolge.txt", "teil-1.md\n");
  testhilfe::datei_schreiben(tmp / "teil-1.md", "# Eins\n\n## Alpha\n\na\n\n## Beta\n\nalt\n");
  auto buch = kern::buch_laden(tmp.pfad());
  ASSERT_TRUE(buch) << buch.error();
  app::Anwendung a;
  app::band_einsetzen(a, std::move(*buch), {"band", tmp.pfad()});
  app::aktualisieren(a, n::KapitelWaehlen{"kap-02"});
  am_ende_tippen(a, "neu\n");
  app::aktualisieren(a, n::Speichern{});

  app::aktualisieren(a, n::ZeitleisteOeffnen{});
  const app::Zeitleiste* z = a.zeitleiste.zeitleiste_panel.get();
  ASSERT_TRUE(z);
  std::optional<std::size_t> alt;
  for (std::size_t i = 0; i < z->staende.size(); ++i) {
    app::aktualisieren(a, n::StandWaehlen{i});
    if (z->stand_text && z->stand_text->find("alt") != std::string::npos && z->stand_text->find("neu") == std::string::npos) alt = i;
  }
  ASSERT_TRUE(alt) << "kein Stand mit dem alten Text";
  app::aktualisieren(a, n::StandWaehlen{*alt});
  // The panel stays open for Beta while the author writes on in Alpha.
  app::aktualisieren(a, n::KapitelWaehlen{"kap-01"});
  am_ende_tippen(a, "\n## Zwischen\n\nz\n");
  app::aktualisieren(a, n::StandWiederherstellen{});
  EXPECT_TRUE(a.status.starts_with("Stand von ")) << a.status;

  auto geladen = kern::buch_laden(tmp.pfad());
  ASSERT_TRUE(geladen) << geladen.error();
  std::vector<std::string> texte;
  for (const kern::Kapitel& k : geladen->teile.at(0).kapitel) texte.push_back(k.text);
  EXPECT_EQ(texte, (std::vector<std::string>{"## Alpha\n\na\n\n\n", "## Zwischen\n\nz\n", "## Beta\n\nalt\n"}));
  const kern::Kapitel* offen = kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel);
  ASSERT_TRUE(offen);
  EXPECT_EQ(offen->titel, "Beta");
  EXPECT_EQ(app::editor_text(a.navigation.kapitel_inhalt), "## Beta\n\nalt\n");
}

}  // namespace
