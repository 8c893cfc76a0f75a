// The page count the spine measures on the Bauen and the Cover page: the last build's while the
// volume holds the texts it read, also after the program started again, else an estimate that
// says so.
#include "app/shell/bau/satzseiten.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/band_oeffnen.hpp"
#include "app/shell/bau/nachrichten.hpp"
#include "app/shell/cover/cover_arme.hpp"
#include "app/shell/plattenstand.hpp"
#include "app/ui/bauen/bauen.hpp"
#include "app/ui/cover/cover.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "kern/speicher/laden.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

namespace fs = std::filesystem;
namespace n = app::nachrichten;

std::string woerter(std::size_t anzahl) {
  std::string text = "# Teil\n\n## Kapitel\n\n";
  for (std::size_t i = 0; i < anzahl; ++i) text += "Wort ";
  return text + "\n";
}

app::Anwendung geoeffnet(const fs::path& ordner) {
  app::Anwendung a;
  auto buch = kern::buch_laden(ordner);
  EXPECT_TRUE(buch.has_value());
  app::band_einsetzen(a, std::move(*buch), {ordner.filename().string(), ordner});
  return a;
}

// A build of the volume as it is on disk now ends with that many pages.
void gesetzt(app::Anwendung& a, std::uint32_t seiten) {
  a.bau.satz_laeuft = true;
  a.bau.satz_texte = app::texte_stand(a);  // taken when the run starts, after its save
  app::aktualisieren(a, n::SetzenFertig{satz::SatzErgebnis{{}, {}, seiten}});
}

bool zeigt(const oberflaeche::Element<app::Nachricht>& e, std::string_view teil) {
  return oberflaeche::finde_text_teil(e, teil).has_value();
}

TEST(Satzseiten, OhneSatzGeschaetztAus280WoerternJeSeite) {
  testhilfe::TempOrdner t;
  for (auto [anzahl, seiten] : {std::pair{0u, 0u}, std::pair{280u, 1u}, std::pair{281u, 2u}, std::pair{561u, 3u}}) {
    testhilfe::datei_schreiben(t / "band" / "teil-1.md", woerter(anzahl));
    const app::Anwendung a = geoeffnet(t / "band");
    EXPECT_EQ(app::satzseiten(a).seiten, seiten) << anzahl;
    EXPECT_TRUE(app::satzseiten(a).geschaetzt) << anzahl;
  }
}

TEST(Satzseiten, LetzterSatzGiltNachDemNeustartSolangeDieTexteGleichSind) {
  testhilfe::TempOrdner t;
  const fs::path band = t / "band";
  testhilfe::datei_schreiben(band / "teil-1.md", woerter(600));
  {
    app::Anwendung a = geoeffnet(band);
    ASSERT_FALSE(a.cover.portalregeln.portale.empty());
    EXPECT_TRUE(zeigt(app::bauen_ansicht(a), "≈ 3 Seiten (geschätzt) → Rücken"));
    gesetzt(a, 16);
    EXPECT_EQ(app::satzseiten(a).seiten, 16u);
    EXPECT_FALSE(app::satzseiten(a).geschaetzt);
  }
  app::Anwendung neu = geoeffnet(band);
  ASSERT_FALSE(neu.cover.portalregeln.portale.empty());
  EXPECT_EQ(app::satzseiten(neu).seiten, 16u);
  EXPECT_FALSE(app::satzseiten(neu).geschaetzt);
  EXPECT_TRUE(zeigt(app::bauen_ansicht(neu), "16 Seiten → Rücken"));
  EXPECT_FALSE(zeigt(app::bauen_ansicht(neu), "geschätzt"));
  EXPECT_TRUE(zeigt(app::cover_bereich(neu), "16 Seiten (zulässig"));

  // Changed on disk while the program was closed: the next start estimates again.
  testhilfe::datei_schreiben(band / "teil-1.md", woerter(900));
  const app::Anwendung geaendert = geoeffnet(band);
  EXPECT_EQ(app::satzseiten(geaendert).seiten, 4u);
  EXPECT_TRUE(app::satzseiten(geaendert).geschaetzt);
  EXPECT_TRUE(zeigt(app::cover_bereich(geaendert), "≈ 4 Seiten, geschätzt (zulässig"));
}

TEST(Satzseiten, UngespeicherteAenderungGibtDieSchaetzung) {
  testhilfe::TempOrdner t;
  testhilfe::datei_schreiben(t / "band" / "teil-1.md", woerter(600));
  app::Anwendung a = geoeffnet(t / "band");
  gesetzt(a, 16);
  a.band.geaenderte_teile.insert(a.band.offenes_buch.teile.front().id);
  EXPECT_TRUE(app::satzseiten(a).geschaetzt);
  EXPECT_EQ(app::satzseiten(a).seiten, 3u);
}

TEST(Satzseiten, DieSeitenDesCoversGehenVor) {
  testhilfe::TempOrdner t;
  testhilfe::datei_schreiben(t / "band" / "teil-1.md", woerter(600));
  app::Anwendung a = geoeffnet(t / "band");
  a.cover.cover_daten.seiten = 240;
  EXPECT_EQ(app::cover_seiten(a).seiten, 240u);
  EXPECT_FALSE(app::cover_seiten(a).geschaetzt);
}

}  // namespace
