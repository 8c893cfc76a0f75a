// A part removed from the book and taken back from the recycle bin brings its chapters' notes,
// states and word targets back with it, those known by their running number as well as those
// whose heading declares their id; no chapter that took the running numbers meanwhile gets them.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/band/nachrichten.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/korrektur/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/struktur/nachrichten.hpp"
#include "app/shell/zeitleiste/nachrichten.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/speicher/laden.hpp"

namespace {

namespace n = app::nachrichten;
namespace h = texteditor::handlung;

// Drives the update step with messages and compares what a fresh load then finds on disk. notiz
// gives one chapter a note and a state; it selects the chapter first, because the two messages
// after that name no chapter. The test saves, takes the middle part out, saves again and fetches
// it back from the bin, in that order.
void notiz(app::Anwendung& a, const std::string& kapitel, const std::string& text, kern::KapitelStatus stand) {
  app::aktualisieren(a, n::KapitelWaehlen{kapitel});
  app::aktualisieren(a, n::NotizenBearbeiten{h::Aendern{texteditor::aenderung::Text{text}}});
  app::aktualisieren(a, n::KapitelStatusSetzen{stand});
}

TEST(PapierkorbKapiteldaten, EinZurueckgeholterTeilBringtSeineNotizenMit) {
  testhilfe::TempOrdner tmp;
  testhilfe::datei_schreiben(tmp / "reihenfolge.txt", "teil-1.md\nteil-2.md\nteil-3.md\n");
  testhilfe::datei_schreiben(tmp / "teil-1.md", "# Eins\n\n## Alpha\n\na\n");
  // Gamma declares no id and goes by its running number, kap-02, as the book's second chapter;
  // Delta goes by the id in its heading.
  testhilfe::datei_schreiben(tmp / "teil-2.md", "# Zwei\n\n## Gamma\n\ng\n\n## Delta [delta]\n\nd\n");
  testhilfe::datei_schreiben(tmp / "teil-3.md", "# Drei\n\n## Theta\n\nt\n\n## Iota\n\ni\n\n## Kappa\n\nk\n");
  auto buch = kern::buch_laden(tmp.pfad());
  ASSERT_TRUE(buch) << buch.error();
  app::Anwendung a;
  app::band_einsetzen(a, std::move(*buch), {"band", tmp.pfad()});
  notiz(a, "kap-02", "zu Gamma", kern::KapitelStatus::Fertig);
  notiz(a, "delta", "zu Delta", kern::KapitelStatus::Ueberarbeitet);
  app::aktualisieren(a, n::Speichern{});

  app::aktualisieren(a, n::TeilWaehlen{"teil-2"});
  app::aktualisieren(a, n::TeilEntfernenFragen{});
  app::aktualisieren(a, n::TeilEntfernen{});
  // With the part gone, Theta is the book's second chapter, the place Gamma's number stood for.
  app::aktualisieren(a, n::Speichern{});
  app::aktualisieren(a, n::PapierkorbOeffnen{});
  app::aktualisieren(a, n::PapierkorbZurueckholen{});
  EXPECT_EQ(a.status, "„Zwei“ zurückgeholt – er steht am Ende des Buches");

  // No Speichern follows the fetching back, so what is read here must have reached the disk with
  // that step itself.
  auto geladen = kern::buch_laden(tmp.pfad());
  ASSERT_TRUE(geladen) << geladen.error();
  std::vector<std::string> gelesen;
  for (const kern::Teil& t : geladen->teile)
    for (const kern::Kapitel& k : t.kapitel)
      gelesen.push_back(k.titel + ": " + k.notizen + " " + std::string(kern::status_name(k.status)));
  // Two spaces mark an empty note: it stands between the space after the colon and the one before
  // the state.
  EXPECT_EQ(gelesen, (std::vector<std::string>{"Alpha:  InArbeit", "Theta:  InArbeit", "Iota:  InArbeit",
                                               "Kappa:  InArbeit", "Gamma: zu Gamma Fertig",
                                               "Delta: zu Delta Ueberarbeitet"}));
}

}  // namespace
