// The cover page as an element tree: the buttons that open the blurb file and the exported files.
#include "app/ui/cover/cover.hpp"

#include <gtest/gtest.h>

#include "app/shell/nachrichten/bau.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

namespace n = app::nachrichten;

std::optional<std::filesystem::path> geoeffnet(const oberflaeche::Element<app::Nachricht>& e, std::string_view t) {
  const auto f = oberflaeche::finde_text(e, t);
  if (!f) return std::nullopt;
  const auto m = oberflaeche::druecke(*f);
  if (!m || !m->als<n::AusgabeOeffnen>()) return std::nullopt;
  return m->als<n::AusgabeOeffnen>()->datei;
}

TEST(CoverSeite, KlappentextUndExportdateienOeffnen) {
  testhilfe::TempOrdner t;
  app::Anwendung a;
  a.band.band_ordner = t.pfad();
  EXPECT_TRUE(oberflaeche::finde_text(app::cover_bereich(a), "klappentext.md fehlt im Bandordner."));
  EXPECT_FALSE(geoeffnet(app::cover_bereich(a), "klappentext.md öffnen"));

  testhilfe::datei_schreiben(t / "klappentext.md", "# Schlagzeile\n");
  a.cover.cover_exportdateien = {t / ".zandorel/cover/tolino-ebook.png"};
  const auto seite = app::cover_bereich(a);
  EXPECT_FALSE(oberflaeche::finde_text(seite, "klappentext.md fehlt im Bandordner."));
  EXPECT_EQ(geoeffnet(seite, "klappentext.md öffnen"), t / "klappentext.md");
  const auto datei = (t / ".zandorel/cover/tolino-ebook.png").string();
  EXPECT_EQ(geoeffnet(seite, datei), t / ".zandorel/cover/tolino-ebook.png");
}

}  // namespace
