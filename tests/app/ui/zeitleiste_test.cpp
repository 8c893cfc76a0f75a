// The timeline panel as an element tree: both tabs with no, one and many versions, writing
// sessions shut and open, a snapshot, the three comparison modes over three changes, a version
// without the chapter, the word-change badges and the clean-up dialog.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <ctime>

#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/zeitleiste/nachrichten.hpp"
#include "app/ui/zeitleiste/bausteine.hpp"
#include "app/ui/zeitleiste/stand_ansicht.hpp"
#include "app/ui/zeitleiste/zeitleiste.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

using El = oberflaeche::Element<app::Nachricht>;
namespace n = app::nachrichten;

// Looks for a node whose text is exactly t; a part of a longer text does not count. That is why
// the test for a missing session uses finde_text_teil instead.
bool hat(const El& e, std::string_view t) { return oberflaeche::finde_text(e, t).has_value(); }

// Gives the message that pressing at this text would send, or nothing if the text is not in the
// tree. The callers dereference the result, so they name texts they expect to find.
std::optional<app::Nachricht> druck(const El& e, std::string_view t) {
  const auto f = oberflaeche::finde_text(e, t);
  return f ? oberflaeche::druecke(*f) : std::nullopt;
}

// A time in June 2025: tm_mon counts from 0 and tm_year from 1900. Local time makes the panel show
// the same hours in whatever zone the test runs, and tm_isdst = -1 lets mktime work out summer
// time itself.
kern::Zeitpunkt lokal(int tag, int stunde, int minute) {
  std::tm tm{};
  tm.tm_year = 2025 - 1900;
  tm.tm_mon = 5;
  tm.tm_mday = tag;
  tm.tm_hour = stunde;
  tm.tm_min = minute;
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// Without a word count the version stands for one in which the chapter is missing. The path
// follows from the number, so different numbers give different files.
kern::Stand stand(kern::Zeitpunkt zeit, std::uint32_t nummer, std::optional<std::uint64_t> woerter) {
  return kern::Stand{.pfad = fmt::format("/b/{}.md", nummer), .zeit = zeit, .name = std::nullopt, .groesse = 2048,
                     .nummer = nummer, .wortzahl = woerter};
}

El ansicht(const app::Zeitleiste& z) { return app::zeitleiste_ansicht(z, 1380, 880); }

TEST(Zeitleistenansicht, OhneStaende) {
  app::Zeitleiste z;
  z.kapitel_titel = "Eins";
  z.jetzt_text = "ein Wort";
  const El e = ansicht(z);
  // The space used is 0 bytes here and still reads as 1 KB, while "ein Wort" counts as 2 words.
  for (const char* t : {"Zeitleiste", "· Eins", "Stände (0)", "Papierkorb", "Jetzt", "2 Wörter", "0 Stände · 1 KB belegt",
                        "Noch keine früheren Stände. Sie entstehen, sobald du speicherst und sich der Text geändert hat.",
                        "Wähle links einen Stand, um ihn zu sehen und zurückzuholen."})
    EXPECT_TRUE(hat(e, t)) << t;
  EXPECT_TRUE(druck(e, "Schließen  Esc")->als<n::RueckfrageSchliessen>());
  EXPECT_TRUE(druck(e, "Aufräumen …")->als<n::AufraeumenFragen>());
  EXPECT_TRUE(druck(e, "Im Dateimanager zeigen")->als<n::SicherungsordnerZeigen>());
  // The tab sends the view to switch to, not a plain toggle, so the flag itself is checked.
  EXPECT_TRUE(druck(e, "Papierkorb")->als<n::PapierkorbAnsichtSetzen>()->papierkorb);
  z.ungespeichert = true;
  EXPECT_TRUE(hat(ansicht(z), "Jetzt · ungespeichert"));
}

TEST(Zeitleistenansicht, EinStandIstEinEintragOhneSitzung) {
  app::Zeitleiste z;
  z.staende = {stand(lokal(14, 10, 0), 1, 5)};
  // Seven words now against five in the version give the badge +2.
  z.jetzt_text = "eins zwei drei vier fünf sechs sieben";
  z.anzahl_staende = 1;
  z.belegt = 2048;
  const El e = ansicht(z);
  EXPECT_TRUE(hat(e, "ÄLTER"));
  EXPECT_TRUE(hat(e, "Sicherung Nr. 1 · 5 Wörter"));
  EXPECT_TRUE(hat(e, "+2"));
  EXPECT_TRUE(hat(e, "1 Stände · 2 KB belegt"));
  EXPECT_FALSE(oberflaeche::finde_text_teil(e, "Schreibsitzung"));
  // The mark in front of an unselected entry can be pressed too and selects the entry by its index
  // in staende.
  EXPECT_EQ(druck(e, "○")->als<n::StandWaehlen>()->index, 0U);
}

TEST(Zeitleistenansicht, SchreibsitzungZuUndOffen) {
  app::Zeitleiste z;
  // Newest first. From 10:00 the gaps are 20, 29 and 31 minutes: the first three versions in time
  // form one session and the one at 11:20 stands alone.
  z.staende = {stand(lokal(14, 11, 20), 4, 40), stand(lokal(14, 10, 49), 3, 30), stand(lokal(14, 10, 20), 2, 25),
               stand(lokal(14, 10, 0), 1, 20)};
  El e = ansicht(z);
  EXPECT_TRUE(hat(e, "Schreibsitzung 10:00–10:49"));
  EXPECT_TRUE(hat(e, "3 Stände"));
  EXPECT_TRUE(hat(e, "▸"));
  // A session is named by the index of its newest version: 10:49 is at index 1, behind the
  // separate version at index 0.
  EXPECT_EQ(druck(e, "Schreibsitzung 10:00–10:49")->als<n::SitzungUmschalten>()->erster, 1U);
  // A shut session hides its entries and shows only their span and number.
  EXPECT_FALSE(hat(e, "10:20"));
  // The session's badge sums its entries': 30−25 and 25−20.
  EXPECT_TRUE(hat(e, "+10"));

  // Opens the session by the same index that the message above carries. The selection is also an
  // index into staende, so 2 is the version of 10:20.
  z.offene_sitzungen = {1};
  z.auswahl = 2;
  e = ansicht(z);
  EXPECT_TRUE(hat(e, "▾"));
  EXPECT_TRUE(hat(e, "10:20"));
  EXPECT_EQ(druck(e, "10:20")->als<n::StandWaehlen>()->index, 2U);
  EXPECT_TRUE(hat(e, "●"));
}

TEST(Zeitleistenansicht, OhneWortzahlenKeineBalken) {
  app::Zeitleiste z;
  // Neither version contains the chapter, so there is no word count to compare: the scale is 0 and
  // the badge shows no change.
  z.staende = {stand(lokal(14, 10, 10), 2, std::nullopt), stand(lokal(14, 10, 0), 1, std::nullopt)};
  z.offene_sitzungen = {0};
  EXPECT_EQ(app::wortskala(z), 0U);
  const El e = ansicht(z);
  EXPECT_TRUE(hat(e, "±0"));
  EXPECT_TRUE(hat(e, "Sicherung Nr. 2 · Kapitel fehlt"));
  // No change or an empty scale gives no bar, which also avoids dividing by 0. The sign does not
  // matter: a change as large as the scale gets the full 34. A tiny one such as 1 in 10000 is
  // raised to 3 so that it stays visible.
  EXPECT_EQ(app::balkenbreite(0, 10), 0.0F);
  EXPECT_EQ(app::balkenbreite(5, 0), 0.0F);
  EXPECT_FLOAT_EQ(app::balkenbreite(-10, 10), 34.0F);
  EXPECT_FLOAT_EQ(app::balkenbreite(1, 10000), 3.0F);
}

// A selected version that differs from the current text in three paragraphs, with an unchanged one
// between each two. The comparison is stored in the state, so a test that changes either text has
// to compute it again.
app::Zeitleiste mit_drei_aenderungen() {
  app::Zeitleiste z;
  z.staende = {stand(lokal(14, 10, 0), 1, 10)};
  z.auswahl = 0;
  z.stand_text = "Alt eins.\n\nGleich eins.\n\nAlt zwei.\n\nGleich zwei.\n\nAlt drei.";
  z.jetzt_text = "Neu eins.\n\nGleich eins.\n\nNeu zwei.\n\nGleich zwei.\n\nNeu drei.";
  z.vergleich = kern::fassungen_vergleichen(*z.stand_text, z.jetzt_text);
  return z;
}

TEST(Zeitleistenansicht, DreiAenderungenInDreiArten) {
  app::Zeitleiste z = mit_drei_aenderungen();
  El e = ansicht(z);
  // Each change swaps one word, "Alt" for "Neu". Restoring would bring back three words and lose
  // three, one of each per change.
  EXPECT_TRUE(hat(e, "Gegenüber jetzt: 3 Änderungen, davon 3 Wörter kämen zurück und 3 Wörter gingen verloren."));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(hat(e, fmt::format("Änderung {} von 3", i + 1)));
  EXPECT_TRUE(hat(e, "+1 kämen zurück · \u22121 gingen verloren"));
  // The default mode leaves out unchanged passages; the whole text shows them again further down.
  EXPECT_FALSE(hat(e, "Gleich eins."));
  std::vector<std::size_t> gesendet;
  // The search callback returns false even on a match, so the search runs through the whole tree
  // and gathers each button instead of stopping at the first.
  oberflaeche::detail::finde(e, [&](const oberflaeche::Knoten& k) {
    if (k.art == oberflaeche::Art::Knopf && oberflaeche::alle_texte(k) == "Diese Passage übernehmen")
      if (auto m = oberflaeche::detail::als_nachricht<app::Nachricht>(*std::get<oberflaeche::KnopfDaten>(k.daten).bei_druck))
        gesendet.push_back(m->als<n::PassageUebernehmen>()->index);
    return false;
  });
  // Each button must carry the number of its own change, since this index decides which passage is
  // taken over.
  EXPECT_EQ(gesendet, (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(druck(e, "Ganzer Text")->als<n::AenderungenZeigen>()->art, app::Vergleichsart::GanzerText);

  z.vergleichsart = app::Vergleichsart::GanzerText;
  e = ansicht(z);
  EXPECT_TRUE(hat(e, "Gleich eins."));
  // The column headings belong to the side-by-side mode alone.
  EXPECT_FALSE(hat(e, "Gewählter Stand"));

  z.vergleichsart = app::Vergleichsart::Nebeneinander;
  e = ansicht(z);
  EXPECT_TRUE(hat(e, "Gewählter Stand"));
  EXPECT_TRUE(hat(e, "Alt eins."));
  EXPECT_TRUE(hat(e, "Neu eins."));
}

// Joins the runs without adding anything, so a missing or doubled space between them shows in the
// result.
std::string gelesen(const std::vector<oberflaeche::Lauf>& spannen) {
  std::string text;
  for (const oberflaeche::Lauf& l : spannen) text += l.text;
  return text;
}

// Merged, the words that come back and those that go are read apart, as the text reads; each
// side alone spells its own text.
TEST(Aenderungsspannen, WoerterBleibenGetrennt) {
  struct Fall {
    const char* alt;
    const char* neu;
    const char* zusammen;
  };
  // Where a removed and an added word meet, a space has to be put in: "x y z" and "x q" merge to
  // "x y z q", not "x y zq". A plain addition gets no second space, and a no-break space already
  // there counts as the separator.
  for (const Fall& f : {Fall{"Der Hund bellt.", "Der Fuchs bellt.", "Der Hund Fuchs bellt."},
                        Fall{"a b c d", "a x y d", "a b x c y d"}, Fall{"x y z", "x q", "x y z q"},
                        Fall{"ab", "a b", "ab a b"}, Fall{"a", "a b", "a b"}, Fall{"x b\u00a0", "x c", "x b\u00a0c"}}) {
    const std::vector<kern::Passage> vergleich = kern::fassungen_vergleichen(f.alt, f.neu);
    // Each pair is a single differing paragraph, so one passage is expected; the std::get below
    // relies on its being a changed one.
    ASSERT_EQ(vergleich.size(), 1U) << f.alt;
    const auto& stuecke = std::get<kern::Geaendert>(vergleich[0]).stuecke;
    EXPECT_EQ(gelesen(app::aenderungs_spannen(stuecke, app::Spannenfilter::Alle)), f.zusammen) << f.alt;
    // The space added for the merged reading must not appear when one side is shown alone.
    EXPECT_EQ(gelesen(app::aenderungs_spannen(stuecke, app::Spannenfilter::Gewaehlt)), f.alt);
    EXPECT_EQ(gelesen(app::aenderungs_spannen(stuecke, app::Spannenfilter::Jetzt)), f.neu);
  }
}

TEST(Zeitleistenansicht, GleicherStandUndFehlendesKapitel) {
  app::Zeitleiste z = mit_drei_aenderungen();
  // Both texts are now the same, and the comparison is renewed to match. Restoring is still
  // offered.
  z.jetzt_text = *z.stand_text;
  z.vergleich = kern::fassungen_vergleichen(*z.stand_text, z.jetzt_text);
  El e = ansicht(z);
  EXPECT_TRUE(hat(e, "Dieser Stand ist gleich dem aktuellen Text."));
  EXPECT_TRUE(hat(e, "Kein Unterschied zum aktuellen Text."));
  EXPECT_TRUE(hat(e, "Diesen Stand wiederherstellen"));

  // No text and no comparison stand for a chapter that the version does not have. Restoring and
  // copying then disappear, while the note about the backup stays.
  z.stand_text.reset();
  z.vergleich.reset();
  e = ansicht(z);
  EXPECT_TRUE(hat(e, "Dieses Kapitel gab es in dem Stand noch nicht."));
  EXPECT_TRUE(hat(e, "Keine Vorschau."));
  EXPECT_FALSE(hat(e, "Diesen Stand wiederherstellen"));
  EXPECT_FALSE(hat(e, "Text kopieren"));
  EXPECT_TRUE(hat(e, "Beim Wiederherstellen wird der aktuelle Text vorher selbst als Stand gesichert; nichts geht verloren."));
}

TEST(Zeitleistenansicht, BenennenJeNachArtDesStandes) {
  app::Zeitleiste z = mit_drei_aenderungen();
  z.staende[0].name = "Vor Lektorat";
  El e = ansicht(z);
  EXPECT_TRUE(hat(e, "★ Vor Lektorat"));
  EXPECT_TRUE(hat(e, "Namen entfernen"));
  // With an empty input field a named version offers to remove its name; as soon as something is
  // typed, the button names it instead.
  z.name_eingabe = "Neu";
  EXPECT_TRUE(hat(ansicht(z), "★ Benennen"));
  // The name is still set, but the snapshot flag comes first: an explanation replaces the text
  // field.
  z.staende[0].ist_snapshot = true;
  e = ansicht(z);
  EXPECT_TRUE(hat(e, "Automatisch gesicherte Stände lassen sich nicht benennen; sie werden nach einiger Zeit ersetzt."));
  EXPECT_FALSE(oberflaeche::finde_art(e, oberflaeche::Art::Textfeld));
}

TEST(Zeitleistenansicht, Aufraeumdialog) {
  app::Zeitleiste z = mit_drei_aenderungen();
  z.anzahl_staende = 12;
  // Three times 1048576 bytes are shown as 3,0 MB with a decimal comma, while the 4096 bytes of
  // the plan read as 4 KB.
  z.belegt = 3 * 1'048'576;
  z.aufraeum_plan = kern::AufraeumPlan{.loeschen = {"/a", "/b"}, .bytes = 4096, .behalten = 10};
  El e = ansicht(z);
  EXPECT_TRUE(hat(e, "2 Stände würden gelöscht"));
  EXPECT_TRUE(hat(e, "Das gibt 4 KB frei. 10 Stände bleiben."));
  EXPECT_TRUE(druck(e, "Jetzt aufräumen")->als<n::Aufraeumen>());
  EXPECT_TRUE(druck(e, "Abbrechen")->als<n::AufraeumenAbbrechen>());
  // While a plan is set, the dialog takes the place of the version view and its buttons.
  EXPECT_FALSE(hat(e, "Diesen Stand wiederherstellen"));
  // A plan with nothing to delete leaves one way out, which sends the same cancel message as
  // "Abbrechen".
  z.aufraeum_plan = kern::AufraeumPlan{.loeschen = {}, .bytes = 0, .behalten = 12};
  e = ansicht(z);
  EXPECT_TRUE(hat(e, "Es gibt nichts aufzuräumen. 12 Stände belegen 3,0 MB."));
  EXPECT_TRUE(druck(e, "Zurück")->als<n::AufraeumenAbbrechen>());
  EXPECT_FALSE(hat(e, "Jetzt aufräumen"));
}

TEST(Zeitleistenansicht, Papierkorb) {
  app::Zeitleiste z;
  z.papierkorb_ansicht = true;
  El e = ansicht(z);
  EXPECT_TRUE(hat(e, "Der Papierkorb ist leer. Entfernte Buchteile liegen hier, bis du sie endgültig löschst."));
  EXPECT_TRUE(hat(e, "Wähle links einen entfernten Teil."));

  // 100 bytes are rounded up to 1 KB, and a single word takes the singular.
  z.papierkorb = {kern::PapierkorbEintrag{.pfad = "/k/x.md", .name = "anhang.md", .titel = "Anhang", .zeit = lokal(14, 9, 0),
                                          .groesse = 100, .wortzahl = 1}};
  z.papierkorb_auswahl = 0;
  z.papierkorb_vorschau = "# Anhang\n\nText.";
  e = ansicht(z);
  EXPECT_TRUE(hat(e, "Papierkorb (1)"));
  EXPECT_TRUE(hat(e, "anhang.md · 1 Wort · 1 KB"));
  // The preview shows the source as it is, with the heading sign, not the formatted chapter.
  EXPECT_TRUE(hat(e, "# Anhang\n\nText."));
  EXPECT_TRUE(druck(e, "Endgültig löschen")->als<n::PapierkorbLoeschen>());
  EXPECT_TRUE(druck(e, "Zurückholen")->als<n::PapierkorbZurueckholen>());
  EXPECT_EQ(druck(e, "Anhang")->als<n::PapierkorbEintragWaehlen>()->index, 0U);
  // Deleting for good takes a second step: the question appears once this flag is set.
  z.loeschen_bestaetigen = true;
  EXPECT_TRUE(hat(ansicht(z), "Wirklich endgültig löschen?"));
}

}  // namespace
