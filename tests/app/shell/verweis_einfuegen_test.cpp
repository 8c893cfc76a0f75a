// A reference to the open chapter, inserted below a heading typed into it and not yet saved: the
// chapter first gets a declared id, the typed heading becomes a chapter of its own, and the
// reference is written where the author was typing, in that new chapter. Saved and loaded again,
// the reference names the chapter it was inserted for. Markdown and Typst parts.
#include <gtest/gtest.h>

#include <string>

#include "app/editor/inhalt.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/band/nachrichten.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/korrektur/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/speicher/laden.hpp"

namespace {

namespace n = app::nachrichten;
namespace h = texteditor::handlung;

struct Fall {
  const char* datei;
  const char* text;
  const char* typ_kopf;  // the heading the author types into the open chapter
};

TEST(VerweisEinfuegen, UnterEinerGetipptenUeberschriftLandetErDortWoGetipptWird) {
  for (const Fall& fall : {Fall{"teil-1.md", "# Eins\n\n## Alpha\n\na\n\n## Beta\n\nb\n", "## Zwischen"},
                           Fall{"teil-1.typ", "= Eins\n\n== Alpha\n\na\n\n== Beta\n\nb\n", "== Zwischen"}}) {
    SCOPED_TRACE(fall.datei);
    testhilfe::TempOrdner tmp;
    testhilfe::datei_schreiben(tmp / "reihenfolge.txt", std::string(fall.datei) + "\n");
    testhilfe::datei_schreiben(tmp / fall.datei, fall.text);
    auto buch = kern::buch_laden(tmp.pfad());
    ASSERT_TRUE(buch) << buch.error();
    app::Anwendung a;
    app::band_einsetzen(a, std::move(*buch), {"band", tmp.pfad()});
    app::aktualisieren(a, n::KapitelWaehlen{"kap-01"});
    app::aktualisieren(a, n::EditorAktion{h::Bewegen{texteditor::Bewegung::Textende}});
    app::aktualisieren(a, n::EditorAktion{h::Aendern{texteditor::aenderung::Text{std::string(fall.typ_kopf) + "\n\nSiehe "}}});

    app::aktualisieren(a, n::VerweisEinfuegen{"kap-01"});
    const std::string verweis = "Siehe @kap:alpha";
    EXPECT_NE(app::editor_text(a.navigation.kapitel_inhalt).find(verweis), std::string::npos)
        << a.status << "\n" << app::editor_text(a.navigation.kapitel_inhalt);

    app::aktualisieren(a, n::Speichern{});
    auto geladen = kern::buch_laden(tmp.pfad());
    ASSERT_TRUE(geladen) << geladen.error();
    const auto& kapitel = geladen->teile.at(0).kapitel;
    ASSERT_EQ(kapitel.size(), 3u) << testhilfe::datei_lesen(tmp / fall.datei);
    EXPECT_EQ(kapitel[0].id, "alpha");
    EXPECT_EQ(kapitel[0].titel, "Alpha");
    EXPECT_EQ(kapitel[0].text.find("@kap:"), std::string::npos) << kapitel[0].text;
    EXPECT_EQ(kapitel[1].titel, "Zwischen");
    EXPECT_NE(kapitel[1].text.find(verweis), std::string::npos) << kapitel[1].text;
  }
}

}  // namespace
