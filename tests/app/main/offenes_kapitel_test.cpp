// The open chapter as the writing page shows it while its text is typed: one word count for the
// status bar, the editor's head row, the chapter's card and the inspector (a Typst chapter counts
// its prose), and the card and inspector follow the typed text before it is written back.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "app/main/ansicht.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/text/unicode.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

using El = oberflaeche::Element<app::Nachricht>;
namespace n = app::nachrichten;
namespace h = texteditor::handlung;

constexpr const char* codekapitel =
    "== Code\n\nZwei Wörter.\n```rust\nfn main() { let a = 1; let b = 2; }\n```\n#let x = 5 // und viel mehr\n";

kern::Buch typst_band() {
  kern::Buch b;
  kern::Teil t{"teil-1", "Teil", "", "teil-1.typ", {}};
  t.kapitel.push_back(kern::kapitel_neu("code", "Code", "teil-1.typ", codekapitel));
  t.kapitel.push_back(kern::kapitel_neu("ende", "Ende", "teil-1.typ", "== Ende\n\nSchluss.\n"));
  b.teile = {t};
  return b;
}

// The value in the inspector's row with the label.
std::string inspektorwert(const El& e, std::string_view bezeichnung) {
  const auto bez = oberflaeche::finde_text(e, bezeichnung);
  if (!bez) return "(fehlt)";
  return oberflaeche::knoten_text(bez->pfad[bez->pfad.size() - 2]->kinder.back());
}

// Every place of the page that shows the open chapter's words shows w.
void zeigt_ueberall(const app::Anwendung& a, std::size_t w) {
  const El e = app::ansicht(a);
  EXPECT_TRUE(oberflaeche::finde_text(e, fmt::format("{} / 2\u202F000 Wörter", w))) << "Statusleiste";
  EXPECT_TRUE(oberflaeche::finde_text(e, fmt::format("{} Wörter", w))) << "Kopfzeile";
  EXPECT_TRUE(oberflaeche::finde_text(e, fmt::format("{} / 2\u202F000", w))) << "Karte";
  EXPECT_EQ(inspektorwert(e, "Wörter"), std::to_string(w));
}

// Types at the end of the line "Zwei Wörter.".
void anfuegen(app::Anwendung& a, std::string text) {
  app::aktualisieren(a, n::ZeileAnspringen{2, 0});
  app::aktualisieren(a, n::EditorAktion{h::Bewegen{texteditor::Bewegung::Zeilenende}});
  app::aktualisieren(a, n::EditorAktion{h::Aendern{texteditor::aenderung::Text{std::move(text)}}});
}

class OffenesKapitel : public ::testing::Test {
 protected:
  app::Anwendung a;
  void SetUp() override { app::band_einsetzen(a, typst_band(), {"Demo-Buch", std::nullopt}); }
  std::size_t prosa(std::string_view text) const { return kern::kapiteltext_woerter(text, true); }
};

TEST_F(OffenesKapitel, EineZahlUeberallAuchBeimTippen) {
  ASSERT_EQ(a.navigation.aktuelles_kapitel, "code");
  ASSERT_LT(prosa(codekapitel), kern::woerter_zaehlen(codekapitel));
  zeigt_ueberall(a, prosa(codekapitel));

  anfuegen(a, " Drei vier");
  const std::string getippt = app::editor_text(a.navigation.kapitel_inhalt);
  ASSERT_NE(getippt.find("Zwei Wörter. Drei vier\n"), std::string::npos);
  zeigt_ueberall(a, prosa(getippt));
}

TEST_F(OffenesKapitel, KarteUndInspektorFolgenDemGetipptenText) {
  anfuegen(a, " Siehe @kap:ende und @kap:nirgends.");
  El e = app::ansicht(a);
  EXPECT_TRUE(oberflaeche::finde_text(e, "→ @kap:ende"));
  EXPECT_TRUE(oberflaeche::finde_text(e, "✗ @kap:nirgends (Ziel fehlt)"));
  EXPECT_TRUE(oberflaeche::finde_text_teil(e, "Zwei Wörter. Siehe"));

  // Once another chapter is open, the card of the one left shows its new figure.
  const std::size_t w = prosa(app::editor_text(a.navigation.kapitel_inhalt));
  app::aktualisieren(a, n::KapitelWaehlen{"ende"});
  e = app::ansicht(a);
  EXPECT_TRUE(oberflaeche::finde_text(e, fmt::format("{} / 2\u202F000", w)));
  EXPECT_TRUE(oberflaeche::finde_text_teil(e, "Zwei Wörter. Siehe"));
}

}  // namespace
