// The "Zahlen" page as element trees over the edge cases of the statistics and the book, for a
// fixed day (Friday, 7 March 2025).
#include "app/ui/zahlen/statistik.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "app/design/optik.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "kern/text/unicode.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

using namespace std::chrono_literals;
using El = oberflaeche::Element<app::Nachricht>;
using oberflaeche::Art;
using oberflaeche::Knoten;

// The expected dates, streaks and grid position below are worked out from this day, so changing it
// means recalculating them.
const kern::Datum heute = 2025y / std::chrono::March / 7;

// Subtracts on sys_days so that month ends come out right: vor(7) is the key of 28 February. A
// negative argument gives a day after today.
std::string vor(int tage) { return kern::tagesschluessel(kern::Datum{std::chrono::sys_days{heute} - std::chrono::days{tage}}); }

kern::Kapitel kapitel(std::string id, std::string text, std::uint64_t ziel = 2000,
                      kern::KapitelStatus status = kern::KapitelStatus::InArbeit, std::string datei = "t1.md") {
  kern::Kapitel k = kern::kapitel_neu(std::move(id), "Kapitel", std::move(datei), std::move(text));
  k.wortziel = ziel;
  k.status = status;
  return k;
}

// Builds exactly n words; the trailing space adds none.
std::string woerter(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += "wort ";
  return s;
}

// A volume with a folder, one part of one chapter of 20 words (target 2000), that chapter open.
app::Anwendung band() {
  app::Anwendung a;
  a.band.band_ordner = "/band";
  a.band.offenes_buch.teile = {{.id = "t1", .titel = "Teil Eins", .datei = "t1.md", .kapitel = {kapitel("k1", woerter(20))}}};
  a.navigation.aktuelles_kapitel = "k1";
  return a;
}

// Indexing creates the day if it is not there yet, so a case can set one field and leave the
// others at their defaults. The reference points into the state passed in, which has to outlive
// it.
kern::Tag& tag(app::Anwendung& a, int vor_tagen) { return a.navigation.schreibbuchfuehrung.statistik.tage[vor(vor_tagen)]; }

std::string texte(const app::Anwendung& a) { return oberflaeche::alle_texte(app::statistik_ansicht(a, heute).k); }

// Collects matches in document order, parent before children; balken and zelle_heute rely on that
// order. The pointers refer to nodes inside the tree, so the element must stay alive while they
// are used.
std::vector<const Knoten*> alle(const Knoten& k, const std::function<bool(const Knoten&)>& passt) {
  std::vector<const Knoten*> funde;
  if (passt(k)) funde.push_back(&k);
  for (const auto& kind : k.kinder)
    for (const Knoten* f : alle(kind, passt)) funde.push_back(f);
  return funde;
}

// The bars in page order: the tests read the first as today's progress against the target and the
// last as that of the last part of the book.
std::vector<float> balken(const El& e) {
  std::vector<float> werte;
  for (const Knoten* k : alle(e.k, [](const Knoten& k) { return k.art == Art::Fortschritt; }))
    werte.push_back(std::get<oberflaeche::FortschrittDaten>(k->daten).wert);
  return werte;
}

// The 182 cells of the grid, oldest first; today (a Friday) is the fifth of the last week.
std::optional<oberflaeche::Farbe> zelle_heute(const El& e) {
  // The cells are recognised purely by their fixed size of 13 by 13. Another container of that
  // size on the page, or a new cell size, would break the count below.
  const auto zellen = alle(e.k, [](const Knoten& k) {
    return k.art == Art::Behaelter && k.masse.breite == oberflaeche::fest(13) && k.masse.hoehe == oberflaeche::fest(13);
  });
  EXPECT_EQ(zellen.size(), 182u);
  // 182 cells are 26 weeks of 7 days. Today's week has index 25 and Friday is index 4 in it, so
  // the cell is 179. The look is a function of the theme and has to be called to get a colour.
  return std::get<oberflaeche::BehaelterDaten>(zellen.at(25 * 7 + 4)->daten).optik.fn(app::aktuelles_thema()).hintergrund;
}

// One edge case: a change made to a fresh volume and the pieces of text the page must then
// contain. A line break inside such a piece ties a caption to the value that directly follows it.
struct Fall {
  const char* name;
  std::function<void(app::Anwendung&)> einrichten;
  std::vector<std::string> gezeigt;
  std::vector<std::string> nicht_gezeigt = {};
};

TEST(Statistikseite, Randfaelle) {
  // Some of the sums: 100 words in 60 s make 6000 an hour, and yesterday is ignored. With 59 s
  // today, the week counts instead: 59 + 3541 s is one hour for 1000 words, while a day 7 days
  // back is outside it. 14 words in 14 days are one a day, so 10 missing words end on 17 March; 13
  // words are too slow for a forecast. The finished chapter lacks 10 words, which added to 1980
  // gives 1990. A printed page holds 280 words, rounded up.
  const std::vector<Fall> faelle{
      {"Pensum 0 gilt als 1", [](auto& a) { a.konfig.tagespensum = 0; tag(a, 0).hinzu = 5; },
       {"5 / 1 Wörter (100%)", "Dunkel = wenig, hell = Pensum von 1 Wörtern erreicht"}},
      {"minus 50 heute", [](auto& a) { tag(a, 0).entfernt = 50; },
       {"0 / 2000 Wörter (0%)", "Streak\n0 Tage", "Heute: 0 neu, 50 gestrichen, 0 Sitzungen"}},
      {"60 s heute messen das Tempo", [](auto& a) { tag(a, 0) = {.hinzu = 100, .sekunden = 60}; tag(a, 1) = {.hinzu = 1, .sekunden = 3600}; },
       {"Tempo: 6000 Wörter / Std.", "Schreibzeit heute: 1 min"}},
      {"59 s heute: die letzten 7 Tage", [](auto& a) { tag(a, 0) = {.sekunden = 59}; tag(a, 6) = {.hinzu = 1000, .sekunden = 3541}; },
       {"Tempo: 1000 Wörter / Std.", "Schreibzeit heute: 0 min", "Letzte 7 Tage\n1000\n1 h 00 min Schreibzeit"}},
      {"weniger als 60 s in 7 Tagen", [](auto& a) { tag(a, 0) = {.sekunden = 30}; tag(a, 7) = {.hinzu = 9, .sekunden = 9000}; },
       {"Tempo: noch keine Messung"}},
      {"3599 s", [](auto& a) { tag(a, 0).sekunden = 3599; }, {"Schreibzeit heute: 59 min"}},
      {"3725 s", [](auto& a) { tag(a, 0).sekunden = 3725; }, {"Schreibzeit heute: 1 h 02 min"}},
      {"eine Sitzung", [](auto& a) { tag(a, 0).sitzungen = 1; }, {"Heute: 0 neu, 0 gestrichen, 1 Sitzung"}},
      {"zwei Sitzungen", [](auto& a) { tag(a, 0).sitzungen = 2; }, {"Heute: 0 neu, 0 gestrichen, 2 Sitzungen"}},
      {"13 Wörter in 14 Tagen", [](auto& a) { tag(a, 13).hinzu = 13; },
       {"Fertig laut Tempo\nkeine Prognose (zu wenig Schreibtempo)\nnoch 1980 Wörter bis zu allen Wortzielen"}},
      {"14 Wörter in 14 Tagen und 10 fehlen",
       [](auto& a) { tag(a, 13).hinzu = 14; a.band.offenes_buch.teile[0].kapitel[0].wortziel = 30; },
       {"Fertig laut Tempo\n17.03.2025\nnoch 10 Wörter bis zu allen Wortzielen"}},
      {"ein fertiges Kapitel unter dem Ziel zählt mit",
       [](auto& a) { a.band.offenes_buch.teile[0].kapitel.push_back(kapitel("k2", woerter(5), 15, kern::KapitelStatus::Fertig)); },
       {"noch 1990 Wörter bis zu allen Wortzielen", "1 in Arbeit\n●\n1 fertig"}},
      {"280 Wörter", [](auto& a) { a.band.offenes_buch.teile[0].kapitel[0].text = woerter(280); }, {"Seiten im Druck (Schätzung)\n1"}},
      {"281 Wörter", [](auto& a) { a.band.offenes_buch.teile[0].kapitel[0].text = woerter(281); },
       {"Seiten im Druck (Schätzung)\n2", "Wörter\n281"}},
      {"ein Teil ohne Kapitel", [](auto& a) { a.band.offenes_buch.teile.push_back({.id = "t2", .titel = "Leer", .datei = "t2.md"}); },
       {"Leer\n0 %", "Kapitel\n1"}},
      {"ein Buch ohne Teile", [](auto& a) { a.band.offenes_buch.teile.clear(); },
       {"Fertig laut Tempo\n07.03.2025\nnoch 0 Wörter", "Wörter\n0", "Seiten im Druck (Schätzung)\n0", "Kapitel\n0",
        "Codeanteil gegen Fließtext\n0 % Code", "Offenes Kapitel\nLesbarkeit (Flesch-Amstad)\n0\nEinstufung\n–",
        "Ganzes Buch\nLesbarkeit (Flesch-Amstad)\n0\nEinstufung\n–", "Keine gefunden."}},
      {"das offene Kapitel fehlt im Buch", [](auto& a) { a.navigation.aktuelles_kapitel = "weg"; },
       {"Offenes Kapitel\nLesbarkeit (Flesch-Amstad)\n0\nEinstufung\n–\nSätze\n0", "Keine gefunden.", "Ganzes Buch\nLesbarkeit (Flesch-Amstad)\n100"}},
      {"das Demo-Buch", [](auto& a) { a.band.band_ordner.reset(); }, {"Demo-Buch: Die Statistik wird nicht gespeichert."}},
      {"Code und Fließtext",
       [](auto& a) { a.band.offenes_buch.teile[0].kapitel[0].text = "eins zwei drei\n```\nlet x = 1;\n```\n"; },
       {"Codeanteil gegen Fließtext\n67 % Code"}},
  };
  for (const Fall& f : faelle) {
    // A new volume for each case, so that no setting or day carries over from the one before.
    app::Anwendung a = band();
    f.einrichten(a);
    const std::string t = texte(a);
    for (const std::string& g : f.gezeigt) EXPECT_NE(t.find(g), std::string::npos) << f.name << ": " << g << "\n" << t;
  }
}

TEST(Statistikseite, BalkenUndZelleVonHeute) {
  const auto& farben = app::aktuelle_farben();
  app::Anwendung a = band();
  // A target of 0 is treated as 1, so a single word already fills the bar and gives the cell the
  // full accent colour.
  a.konfig.tagespensum = 0;
  tag(a, 0).hinzu = 1;
  El e = app::statistik_ansicht(a, heute);
  EXPECT_EQ(balken(e).front(), 100.0f);
  EXPECT_EQ(zelle_heute(e), farben.akzent);

  a = band();
  tag(a, 0).entfernt = 50;
  e = app::statistik_ansicht(a, heute);
  EXPECT_EQ(balken(e).front(), 0.0f);
  // More removed than written leaves the bar at 0 and the cell fully transparent, unlike a day
  // with a net of 0, which has a colour of its own.
  EXPECT_EQ(zelle_heute(e)->a, 0.0f);

  // A part without chapters: an empty bar and no legend.
  a = band();
  a.band.offenes_buch.teile.push_back({.id = "t2", .titel = "Leer", .datei = "t2.md"});
  e = app::statistik_ansicht(a, heute);
  // The appended part comes last, so its bar is the last one; having no words and no target it
  // must give 0, not the result of a division by zero.
  EXPECT_EQ(balken(e).back(), 0.0f);
}

TEST(Statistikseite, AktivitaetsstufenBeiPensum2000) {
  const auto& f = app::aktuelle_farben();
  // aktivitaet_stufe returns a look that depends on the theme, so it is called a second time with
  // the current theme to read the background.
  const auto farbe = [](std::int64_t wert, std::uint64_t pensum) { return app::aktivitaet_stufe(wert, pensum)(app::aktuelles_thema()).hintergrund; };
  const auto stufe = [&](float t) { return oberflaeche::mischen(f.karte_hervor, f.akzent, t); };
  // The steps lie at a quarter, a half and the whole of the target: 500, 1000 and 2000. Each pair
  // of values sits on either side of a step, and anything above the target stays at the accent
  // colour.
  const std::vector<std::pair<std::int64_t, oberflaeche::Farbe>> faelle{
      {0, f.karte_hervor}, {1, stufe(0.30f)}, {499, stufe(0.30f)}, {500, stufe(0.55f)}, {999, stufe(0.55f)},
      {1000, stufe(0.80f)}, {1999, stufe(0.80f)}, {2000, f.akzent}, {90000, f.akzent}};
  for (const auto& [wert, erwartet] : faelle) EXPECT_EQ(farbe(wert, 2000), erwartet) << wert;
  EXPECT_EQ(farbe(-1, 2000)->a, 0.0f);
  // With a target of 1 there is no room for the middle steps; the first word reaches the accent
  // colour directly.
  EXPECT_EQ(farbe(1, 1), f.akzent);
  EXPECT_EQ(app::aktivitaet_stufe(7, 2000)(app::aktuelles_thema()).rahmen.radius, 3.0f);
}

TEST(Statistikseite, Dauertext) {
  // Seconds are cut off, not rounded: 3725 s are one hour and 125 s, hence 2 min. Minutes get two
  // digits once an hour is shown, and hours run on without a limit of two digits.
  const std::vector<std::pair<std::uint64_t, std::string>> faelle{
      {0, "0 min"}, {59, "0 min"}, {3599, "59 min"}, {3600, "1 h 00 min"}, {3725, "1 h 02 min"}, {36000, "10 h 00 min"}};
  for (const auto& [s, t] : faelle) EXPECT_EQ(app::dauer_text(s), t);
}

TEST(Statistikseite, HoechstensZehnFloskeln) {
  app::Anwendung a = band();
  a.band.offenes_buch.teile[0].kapitel[0].text =
      "Stell dir vor, darüber hinaus ist es im Grunde sozusagen quasi eigentlich irgendwie ziemlich einfach "
      "wirklich natürlich. Natürlich!";
  const El e = app::statistik_ansicht(a, heute);
  const std::string t = oberflaeche::alle_texte(e.k);
  // The capitalised "Natürlich!" counts together with the lower-case one, which makes 2.
  EXPECT_NE(t.find("natürlich\n2"), std::string::npos) << t;
  std::size_t gezeigt = 0;
  // Counts the list entries that stand on the page as a text of their own, in lower case as the
  // page writes them. Ten is the expected limit.
  for (std::string_view f : app::floskelliste()) gezeigt += oberflaeche::finde_text(e, kern::klein(f)).has_value();
  EXPECT_EQ(gezeigt, 10u);
}

// Counts near the top of the range, more removed than added, and days after today: every card
// shows bounded figures.
TEST(Statistikseite, ExtremeWerteBleibenInIhrenKarten) {
  constexpr auto riesig = std::numeric_limits<std::uint64_t>::max();
  app::Anwendung a = band();
  // Word counts are shown as signed 64-bit figures, so they stop at 9223372036854775807 instead of
  // turning negative. The seconds use the full unsigned range: the largest value divided by 3600
  // is 5124095576030431 hours with 15 s left over, hence 00 min.
  tag(a, 0) = {.hinzu = riesig, .entfernt = 0, .sekunden = riesig - 1, .sitzungen = 4000000000u};
  tag(a, 1) = {.hinzu = riesig, .entfernt = 0, .sekunden = riesig, .sitzungen = 1};
  // Ten days back lies outside the last 7 days, so this huge removal must not pull down their sum.
  tag(a, 10) = {.hinzu = 0, .entfernt = riesig, .sekunden = 0, .sitzungen = 0};
  tag(a, -3) = {.hinzu = 500, .sekunden = 999};
  a.band.offenes_buch.teile[0].kapitel[0].wortziel = riesig;
  const std::string t = texte(a);
  EXPECT_NE(t.find("Letzte 7 Tage\n9223372036854775807\n5124095576030431 h 00 min Schreibzeit"), std::string::npos) << t;
  EXPECT_NE(t.find("Schreibzeit heute: 5124095576030431 h 00 min"), std::string::npos) << t;
  EXPECT_NE(t.find("9223372036854775807 / 2000 Wörter (100%)"), std::string::npos) << t;
  // Today and yesterday count; the empty day before them ends the streak.
  EXPECT_NE(t.find("Streak\n2 Tage"), std::string::npos) << t;
}

// The figures kept between rebuilds: after a change of one chapter (also one that opens a fence
// the next chapter's text runs into) the page equals the page of a fresh state.
TEST(Statistikseite, GemerkteZahlenGleichenFrischGezaehlten) {
  app::Anwendung a = band();
  a.band.offenes_buch.teile[0].kapitel.push_back(kapitel("k2", "Ein Satz hier. Noch einer!\n"));
  a.band.offenes_buch.teile.push_back(
      {.id = "t2", .titel = "Zwei", .datei = "t2.typ", .kapitel = {kapitel("k3", "= Titel\nProsa *fett* hier.\n", 50, kern::KapitelStatus::Entwurf, "t2.typ")}});
  // Copies just the volume folder, the book and the open chapter into a new state. The writing
  // statistics and the settings are left out, so the comparison holds only as long as this test
  // keeps them at their defaults in a.
  const auto frisch = [](const app::Anwendung& a) {
    app::Anwendung b;
    b.band.band_ordner = a.band.band_ordner;
    b.band.offenes_buch = a.band.offenes_buch;
    b.navigation.aktuelles_kapitel = a.navigation.aktuelles_kapitel;
    return texte(b);
  };
  // The first build also fills the remembered figures that the later changes have to correct.
  EXPECT_EQ(texte(a), frisch(a));
  // Each entry replaces the whole chapter and does not continue the one before. The first two
  // therefore both contain a single fence that stays open, the third empties the chapter and the
  // last brings in stock phrases.
  const std::vector<std::string> aenderungen{"Offen\n```\nAb hier Code. Und mehr.\n", "Wieder zu.\n```\nDanach Text. Natürlich.\n",
                                             "", "Stell dir vor. Quasi einfach."};
  for (const std::string& neu : aenderungen) {
    a.band.offenes_buch.teile[0].kapitel[0].text = neu;
    EXPECT_EQ(texte(a), frisch(a)) << neu;
  }
  // Only the open chapter changes here, not a text, so its figures have to follow the selection as
  // well.
  a.navigation.aktuelles_kapitel = "k2";
  EXPECT_EQ(texte(a), frisch(a));
  // Moves k2 to the front: figures remembered by position would now belong to the wrong chapter.
  a.band.offenes_buch.teile[0].kapitel.erase(a.band.offenes_buch.teile[0].kapitel.begin());
  EXPECT_EQ(texte(a), frisch(a));
}

}  // namespace
