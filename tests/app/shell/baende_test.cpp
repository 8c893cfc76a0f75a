// Which folders are book projects and volumes, and how volume names sort.
#include <gtest/gtest.h>

#include <Qt>

#include "app/shell/aktualisieren.hpp"
#include "app/shell/baende.hpp"
#include "app/shell/nachrichten/band.hpp"
#include "app/shell/nachrichten/bedienung.hpp"
#include "app/shell/tastatur.hpp"
#include "gemeinsam/temp_ordner.hpp"

namespace {

namespace fs = std::filesystem;

TEST(Buchprojekt, NurKleineEndungenOderReihenfolge) {
  testhilfe::TempOrdner tmp;
  struct Fall {
    const char* datei;
    bool projekt;
  } faelle[] = {{"a.md", true}, {"a.typ", true}, {"reihenfolge.txt", true}, {"A.MD", false},
                {".md", false}, {"a.markdown", false}, {"unter/a.md", false}};
  for (const Fall& f : faelle) {
    const fs::path ordner = tmp / std::to_string(&f - faelle);
    testhilfe::datei_schreiben(ordner / f.datei, "x");
    EXPECT_EQ(app::ist_buchprojekt(ordner), f.projekt) << f.datei;
  }
  EXPECT_FALSE(app::ist_buchprojekt(tmp / "fehlt"));
}

TEST(Ordnungsschluessel, ZahlenSortierenNachWert) {
  EXPECT_LT(app::ordnungs_schluessel("Band 2"), app::ordnungs_schluessel("Band 10"));
  EXPECT_EQ(app::ordnungs_schluessel("Band 1a"), app::ordnungs_schluessel("Band a1"));
  EXPECT_EQ(app::ordnungs_schluessel("Band 99999999999").second, 0u);
  EXPECT_EQ(app::ordnungs_schluessel("BAND").first, "band");
}

TEST(Tastatur, StrgSSpeichertUndEscapeSchliesstDenDialog) {
  app::Anwendung a;
  oberflaeche::Tastendruck strg_s{.taste = Qt::Key_S, .text = "s", .strg = true};
  auto befehl = app::befehl_zur_taste(a, strg_s);
  ASSERT_TRUE(befehl);
  EXPECT_TRUE(befehl->als<app::nachrichten::Speichern>() != nullptr);
  oberflaeche::Tastendruck esc{.taste = Qt::Key_Escape};
  EXPECT_FALSE(app::befehl_zur_taste(a, esc));
  a.dialoge.rueckfrage = app::Rueckfrage{"t", "x", {}};
  app::aktualisieren(a, app::nachrichten::Tastatur{esc});
  EXPECT_FALSE(a.dialoge.rueckfrage);
  EXPECT_FALSE(app::fenstertaste(oberflaeche::Tastendruck{.taste = Qt::Key_S, .text = "s"}));
}

TEST(Tastatur, EigeneBelegungGilt) {
  app::Anwendung a;
  a.konfig.tasten["speichern"] = "Strg+Umschalt+S";
  oberflaeche::Tastendruck strg_s{.taste = Qt::Key_S, .text = "s", .strg = true};
  EXPECT_FALSE(app::befehl_zur_taste(a, strg_s));
  strg_s.umschalt = true;
  auto befehl = app::befehl_zur_taste(a, strg_s);
  ASSERT_TRUE(befehl);
  EXPECT_TRUE(befehl->als<app::nachrichten::Speichern>() != nullptr);
}

}  // namespace
