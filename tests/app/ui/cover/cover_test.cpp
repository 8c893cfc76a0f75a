// The cover page as an element tree: the ISBN verdicts, the colour swatches, the buttons that
// come and go, the portal check block, the exported files and the sliders' stored values.
#include "app/ui/cover/cover.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "app/design/design.hpp"
#include "app/design/optik.hpp"
#include "app/shell/bau/nachrichten.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "gemeinsam/temp_ordner.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

namespace n = app::nachrichten;

// Presses the element with exactly this text and returns the file its message would open. Nothing
// is opened. The result is empty in three cases: the text is not on the page, the element cannot
// be pressed, or it sends another message. EXPECT_FALSE on it therefore accepts a missing button
// as well as a disabled one.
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

  // No message tells the state about this file. The next cover_bereich call has to find it on disk
  // by itself.
  testhilfe::datei_schreiben(t / "klappentext.md", "# Schlagzeile\n");
  // This PNG is never written. The row comes from the list in the state, whether or not the file
  // exists.
  a.cover.cover_exportdateien = {t / ".zandorel/cover/tolino-ebook.png"};
  const auto seite = app::cover_bereich(a);
  EXPECT_FALSE(oberflaeche::finde_text(seite, "klappentext.md fehlt im Bandordner."));
  EXPECT_EQ(geoeffnet(seite, "klappentext.md öffnen"), t / "klappentext.md");
  // The row's label is the whole path, so the path serves as the search text.
  const auto datei = (t / ".zandorel/cover/tolino-ebook.png").string();
  EXPECT_EQ(geoeffnet(seite, datei), t / ".zandorel/cover/tolino-ebook.png");
}

using El = oberflaeche::Element<app::Nachricht>;

// A portal whose format values are the same whatever its name. Differences between pages built
// with it come from the name alone.
kern::Portal portal(std::string name) {
  return {.name = std::move(name), .beschreibung = "", .cover_ebook_px = {1600, 2560}, .druck_format_mm = {125, 190},
          .ruecken_mm_pro_seite = 0.06f, .beschnitt_mm = 3, .seiten_min = 24, .seiten_max = 700, .quelle = "", .stand = ""};
}

TEST(CoverSeite, IsbnUrteile) {
  struct Fall {
    std::optional<std::string> isbn;
    bool barcode;
    bool gueltig;
    std::string_view text_teil;
  };
  // The first number is valid: its twelve digits weighted 1, 3, 1, 3 … add up to 100, so the check
  // digit is 0, and the same number ending in 1 fails. With 977 the sum is 99 and the 0 is wrong
  // as well, yet the prefix is the fault to be named. Spaces count as separators like hyphens, and
  // a switched-off barcode changes the text but not the validity.
  const Fall faelle[] = {
      {"978-3-16-148410-0", true, true, "Der Barcode wird gesetzt."},
      {" 978 3 16 148410 0 ", false, true, "Der Barcode-Bereich ist oben ausgeschaltet"},
      {"977-3-16-148410-0", true, false, "Eine ISBN-13 beginnt mit 978 oder 979."},
      {"978-3-16-148410", true, false, "hier sind es 12."},
      {"978-3-16-148410-1", true, false, "Die Prüfziffer (letzte Ziffer) stimmt nicht"},
      {std::nullopt, true, false, "Keine ISBN:"},
  };
  for (const Fall& f : faelle) {
    const auto u = app::isbn_urteil(f.isbn, f.barcode);
    EXPECT_EQ(u.gueltig, f.gueltig) << f.isbn.value_or("-");
    EXPECT_NE(u.text.find(f.text_teil), std::string::npos) << u.text;
  }
}

// The swatch beside a colour field's input, by the field's label.
oberflaeche::BehaelterOptik muster_von(const El& seite, std::string_view beschriftung) {
  const auto f = oberflaeche::finde_text(seite, beschriftung);
  EXPECT_TRUE(f) << beschriftung;
  // pfad runs from the root to the label, so the entry before the last is the label's parent, the
  // whole field.
  const oberflaeche::Knoten& feld = *f->pfad[f->pfad.size() - 2];
  // The swatch is the second child of the field's second child. at() throws if the field is built
  // with fewer children, so a change of its layout shows up here.
  const oberflaeche::Knoten& muster = feld.kinder.at(1).kinder.at(1);
  // The look is stored as a function of the theme. Calling it with the current theme gives a value
  // that can be compared with optik_farbfeld.
  return std::get<oberflaeche::BehaelterDaten>(muster.daten).optik.fn(app::aktuelles_thema());
}

TEST(CoverSeite, FarbfelderZeigenFarbeOderFehler) {
  app::Anwendung a;
  // The short form doubles each digit: "#abc" stands for aa, bb, cc. A colour name such as "red"
  // is not accepted and gives the error look with a transparent fill.
  a.cover.cover_daten.hintergrund = "#abc";
  a.cover.cover_daten.akzent = "red";
  a.cover.cover_daten.text = "#102030";
  // An empty title colour is no error: the swatch then shows the text colour, #102030.
  a.cover.cover_daten.farbe_titel = "";
  const El seite = app::cover_bereich(a);
  const auto& t = app::aktuelles_thema();
  const auto farbe = [](int r, int g, int b) { return oberflaeche::Farbe{r / 255.0f, g / 255.0f, b / 255.0f, 1}; };
  EXPECT_EQ(muster_von(seite, "Hintergrund"), app::optik_farbfeld(t, farbe(0xaa, 0xbb, 0xcc), true, 4));
  EXPECT_EQ(muster_von(seite, "Akzent"), app::optik_farbfeld(t, oberflaeche::transparent, false, 4));
  EXPECT_EQ(muster_von(seite, "Titel (vorn)"), app::optik_farbfeld(t, farbe(0x10, 0x20, 0x30), true, 4));
}

TEST(CoverSeite, KnoepfeUndPruefblock) {
  app::Anwendung a;
  EXPECT_FALSE(oberflaeche::finde_text(app::cover_bereich(a), "Rückgängig"));
  // The copy equals the current data, and "Rückgängig" still appears: the button depends on a
  // stored earlier state, not on a difference.
  a.cover.cover_vorher = a.cover.cover_daten;
  EXPECT_TRUE(oberflaeche::finde_text(app::cover_bereich(a), "Rückgängig"));
  // Kept in a variable because the find below holds a path into this tree, which must still exist
  // when the button is pressed.
  const El mit_vorher = app::cover_bereich(a);
  const auto buchdaten = oberflaeche::finde_text(mit_vorher, "Buchdaten …");
  ASSERT_TRUE(buchdaten);
  const auto m = oberflaeche::druecke(*buchdaten);
  EXPECT_TRUE(m && m->als<n::BuchdatenDialog>());

  // No portals: an empty list with nothing chosen, and a check block of its heading alone.
  a.cover.portalregeln.portale.clear();
  El seite = app::cover_bereich(a);
  // A select field has no text to search for while it is empty, so it is found by its data: a
  // selection without entries.
  const auto liste = oberflaeche::detail::finde(seite, [](const oberflaeche::Knoten& k) {
    const auto* d = std::get_if<oberflaeche::AuswahlDaten>(&k.daten);
    return d && d->eintraege.empty();
  });
  ASSERT_TRUE(liste);
  // With no entries there is no valid index, so the selection has to be empty and not 0.
  EXPECT_FALSE(std::get<oberflaeche::AuswahlDaten>(liste->knoten().daten).gewaehlt);
  const auto pruefung = oberflaeche::finde_text(seite, "Prüfung");
  ASSERT_TRUE(pruefung);
  EXPECT_EQ(pruefung->pfad[pruefung->pfad.size() - 2]->kinder.size(), 1u);

  // The barcode line follows the portal's name.
  for (const auto& [name, teil] : {std::pair{"Tolino Media", "Tolino: 33,4 × 18,1 mm"}, std::pair{"tolino", "Tolino: 33,4"},
                                   std::pair{"Amazon KDP", "KDP druckt den Barcode selbst"}}) {
    // The list is replaced by this one portal before index 0 is chosen, so the index is valid.
    // "Tolino Media" and "tolino" must give the same line: the name is recognised inside a longer
    // one and regardless of case.
    a.cover.portalregeln.portale = {portal(name)};
    a.cover.cover_portal = 0;
    EXPECT_TRUE(oberflaeche::finde_text_teil(app::cover_bereich(a), teil)) << name;
  }
}

TEST(CoverSeite, ZehnExportdateienUndGespeicherteReglerwerte) {
  app::Anwendung a;
  // Twelve names, from cover-00 to cover-11. The page lists the first ten, so cover-09 is the last
  // one shown and cover-10 the first left out.
  for (int i = 0; i < 12; ++i) a.cover.cover_exportdateien.push_back(fmt::format("/tmp/cover-{:02}.png", i));
  // Both values lie beyond their sliders: 0.95 is 95 % with the slider ending at 90, and 18 pt is
  // above the end at 16.
  a.cover.cover_daten.bild_abdunkeln = 0.95f;
  a.cover.cover_daten.rueckseite_schrift_pt = 18;
  const El seite = app::cover_bereich(a);
  EXPECT_TRUE(oberflaeche::finde_text(seite, "/tmp/cover-09.png"));
  EXPECT_FALSE(oberflaeche::finde_text(seite, "/tmp/cover-10.png"));
  // The value text says what is stored, the slider stands at its end.
  for (const auto& [beschriftung, wert, ende] : {std::tuple{"Bild abdunkeln", "95 %", 90.0}, std::tuple{"Schriftgröße der Rückseite", "18 pt", 16.0}}) {
    const auto f = oberflaeche::finde_text(seite, beschriftung);
    ASSERT_TRUE(f) << beschriftung;
    // Three from the end is the label's grandparent. That node holds the value text as well as the
    // slider, while the other sliders of the page lie outside it.
    const oberflaeche::Knoten& zeile = *f->pfad[f->pfad.size() - 3];
    EXPECT_NE(oberflaeche::alle_texte(zeile).find(wert), std::string::npos) << oberflaeche::alle_texte(zeile);
    const El zeile_el(zeile);
    const auto regler = oberflaeche::finde_art(zeile_el, oberflaeche::Art::Regler);
    ASSERT_TRUE(regler);
    EXPECT_EQ(std::get<oberflaeche::ReglerDaten>(regler->knoten().daten).wert, ende) << beschriftung;
  }
}

}  // namespace
