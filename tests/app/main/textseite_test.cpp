// The side panel's Text page and its language-check block as element trees: the outline, the
// unknown words from the real German dictionary, the findings and the AI box; and the panel
// without a chapter and its kept style analysis.
#include <fmt/format.h>

#include <functional>

#include "app/design/design.hpp"
#include "app/main/stilanalyse_holen.hpp"
#include "app/main/textseite.hpp"
#include "app/rechtschreibung/laden.hpp"
#include "app/shell/aktualisieren.hpp"
#include "app/shell/ki/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
#include "app/shell/sprache/nachrichten.hpp"
#include "seitenleiste_fixture.hpp"

namespace {

using namespace seitenleiste_test;
namespace n = app::nachrichten;

// The function-local static loads the dictionary once per process, so the tests that call this
// share one checker. The expectation runs on each call, and the error text is read only when
// loading failed, because gtest evaluates the streamed message only then.
std::shared_ptr<app::Rechtschreibpruefer> deutsch() {
  static const auto pruefer = app::woerterbuch_laden("de_DE", "");
  EXPECT_TRUE(pruefer.has_value()) << pruefer.error();
  return *pruefer;
}

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class Textseite : public Seitenleiste {};

TEST_F(Textseite, OhneKapitelZeigtJederReiterNurDenHinweis) {
  oeffnen("## Kapitel\n\nText.");
  // Set after opening, to an id the opened book does not contain, so a book is there but the
  // chapter lookup finds nothing.
  a.navigation.aktuelles_kapitel = "fehlt";
  for (std::uint8_t reiter : {1, 2, 3, 7}) {
    const El e = seite(reiter);
    // Compares the page's whole text, so a leftover heading or button on one of these tabs fails
    // too. The tab number is cast because a uint8_t would print as a character.
    EXPECT_EQ(oberflaeche::alle_texte(e.k), "Kein Kapitel gewählt") << int(reiter);
  }
}

TEST_F(Textseite, GliederungRuecktEinKuerztNachZeichenUndSpringt) {
  // Ä and ü take two bytes each in UTF-8, so this title has 60 characters but 62 bytes.
  const std::string lang = "Ä" + std::string(58, 'b') + "ü";  // 60 characters
  oeffnen(fmt::format("# Eins\n\n## Zwei\n\n```\n## Im Code\n```\n\n#### Vier\n\n## {}\n", lang));
  const El e = seite(3);
  EXPECT_FALSE(hat_text(e, "Im Code"));
  struct Fall { std::string titel; float einzug; std::size_t zeile; };
  // Lines count from zero, blank and fenced ones included: Eins is 0, Zwei 2, the fence fills 4 to
  // 6, Vier is 8 and the long title 10. Levels one and two sit flush, level four is indented by
  // 24. The long title is cut to 48 characters, Ä and 47 b; a cut at 48 bytes would leave only 46
  // b.
  for (const Fall& f : {Fall{"Eins", 0, 0}, Fall{"Zwei", 0, 2}, Fall{"Vier", 24, 8},
                        Fall{"Ä" + std::string(47, 'b'), 0, 10}}) {
    const auto fund = oberflaeche::finde_text(e, f.titel);
    ASSERT_TRUE(fund) << f.titel;
    // The node just above the end of the path is the row, and its first child carries the indent
    // as a fixed width, even when that is 0.
    const oberflaeche::Knoten& reihe = *fund->pfad[fund->pfad.size() - 2];
    EXPECT_EQ(reihe.kinder.front().masse.breite, oberflaeche::fest(f.einzug)) << f.titel;
    const auto ziel = gesendet<n::ZeileAnspringen>(oberflaeche::druecke(*fund));
    EXPECT_EQ(ziel.zeile, f.zeile);
    EXPECT_EQ(ziel.spalte, 0u);
  }
  // Two characters are four bytes here; counting bytes would return only ä.
  EXPECT_EQ(app::erste_zeichen("äöü", 2), "äö");
}

// A declared id is the chapter's name for references, not part of its title.
TEST_F(Textseite, GliederungZeigtKeineKennung) {
  // The id is dropped before the colon and at the end of a level-two heading, and a part keeps its
  // number: "Teil 3 [netz]: Netze" becomes "Teil 3: Netze". On the level-three heading the bracket
  // stays, as ordinary title text.
  oeffnen("## [sockets]: Der erste Socket\n\n# Teil 3 [netz]: Netze\n\n## Einleitung [intro]\n\n### Tiefer [x]\n");
  const El e = seite(3);
  for (const char* titel : {"Der erste Socket", "Teil 3: Netze", "Einleitung", "Tiefer [x]"})
    EXPECT_TRUE(hat_text(e, titel)) << titel;
  EXPECT_FALSE(hat_text(e, "[sockets]: Der erste Socket"));
  EXPECT_FALSE(hat_text(e, "Einleitung [intro]"));
}

TEST_F(Textseite, TypstKapitelNachEndungOhneGrossKlein) {
  struct Fall { std::string datei; bool typst; };
  // The suffix needs a dot with a name before it: "typ" has no dot, and ".typ" is all name, so
  // both are read as Markdown.
  for (const Fall& f : {Fall{"kapitel.TYP", true}, Fall{"kapitel.typ", true}, Fall{"typ", false}, Fall{".typ", false}}) {
    // The same text holds headings of both languages, so whichever heading shows up tells which
    // reader was used. The Typst label in angle brackets must not appear in the title.
    oeffnen("= Anfang <kap:anfang>\n\n== Weiter\n\n# Kein Markdown\n", f.datei);
    const El e = seite(3);
    EXPECT_EQ(hat_text(e, "Anfang"), f.typst) << f.datei;
    EXPECT_EQ(hat_text(e, "Kein Markdown"), !f.typst) << f.datei;
  }
  oeffnen("Nur Text.\n");
  EXPECT_TRUE(hat_text(seite(3), "Keine Überschriften"));
}

TEST_F(Textseite, UnbekannteWoerterMitZahlVorschlagUndHoechstensZwoelf) {
  std::string text = "## Kapitel\n\nDas Hauss steht. Das Hauss steht.";
  // Adds 14 made-up words, with a to n in the middle. With Hauss that makes 15 different unknown
  // words; the heading counts Hauss once although it stands twice, and also counts the words
  // beyond the twelve shown.
  for (char c = 'a'; c < 'a' + 14; ++c) text += fmt::format(" Qxz{}vwq", c);
  oeffnen(text + "\n");
  a.korrektur.rechtschreibpruefer = deutsch();
  const El e = seite(3);
  EXPECT_TRUE(hat_text(e, "RECHTSCHREIBUNG · 15 UNBEKANNT"));
  // The suggestion is asked from the checker itself, so the expected row does not depend on which
  // word the installed dictionary ranks first.
  const auto vorschlag = app::erster_vorschlag(a.korrektur.rechtschreibpruefer, "Hauss");
  ASSERT_TRUE(vorschlag);
  const auto haus = oberflaeche::finde_text(e, fmt::format("Hauss ×2 → {}", *vorschlag));
  ASSERT_TRUE(haus);
  EXPECT_EQ(gesendet<n::EigenesWortHinzufuegen>(oberflaeche::druecke(*haus)).wort, "Hauss");
  // Hauss sorts before the words with Q, so place twelve falls to the eleventh letter, k, and l is
  // the first one left out.
  EXPECT_TRUE(oberflaeche::finde_text_teil(e, "Qxzkvwq ×1"));   // the twelfth in byte order
  EXPECT_FALSE(oberflaeche::finde_text_teil(e, "Qxzlvwq ×1"));  // the thirteenth
  EXPECT_TRUE(hat_text(e, "Ein Klick merkt ein Wort als richtig (gilt für den ganzen Band)."));

  // An excepted word leaves the count altogether, 15 becoming 14, rather than merely losing its
  // row.
  a.sprache.ausnahmen.woerter = {"Hauss"};
  EXPECT_TRUE(hat_text(seite(3), "RECHTSCHREIBUNG · 14 UNBEKANNT"));
  // Switching the spelling check off removes the heading and the click hint, although the checker
  // is still set.
  a.konfig.rechtschreibung = false;
  EXPECT_FALSE(oberflaeche::finde_text_teil(seite(3), "RECHTSCHREIBUNG"));
  EXPECT_FALSE(hat_text(seite(3), "Ein Klick merkt ein Wort als richtig (gilt für den ganzen Band)."));
}

TEST_F(Textseite, OhneWoerterbuchKeinAbschnittBekannteWoerterSindAllesBekannt) {
  oeffnen("## Kapitel\n\nDas Haus steht.\n");
  // Without a checker the section is absent; it must not claim that everything is known when
  // nothing was looked up.
  a.korrektur.rechtschreibpruefer = nullptr;
  EXPECT_FALSE(oberflaeche::finde_text_teil(seite(3), "RECHTSCHREIBUNG"));
  a.korrektur.rechtschreibpruefer = deutsch();
  const El e = seite(3);
  EXPECT_TRUE(hat_text(e, "Alles bekannt."));
  EXPECT_TRUE(hat_text(e, "Ein Klick merkt ein Wort als richtig (gilt für den ganzen Band)."));
}

// Message and passage are the same for each finding so that tests can look them up by text; the
// category and the suggestions are what decide which buttons a finding offers.
kern::Sprachhinweis befund(std::string kategorie, std::vector<std::string> vorschlaege = {}) {
  kern::Sprachhinweis h;
  h.kategorie = std::move(kategorie);
  h.meldung = "Meldung";
  h.stelle = "Stelle";
  h.vorschlaege = std::move(vorschlaege);
  return h;
}

TEST_F(Textseite, BefundeBisVierzigMitUeberlaufUndZustand) {
  oeffnen("## Kapitel\n\nText.\n");
  struct Fall { std::size_t befunde; bool ueberlauf; };
  // Both sides of the limit: 40 findings fit without a remainder line, 41 leave one over. The
  // heading gives the full number in both cases.
  for (const Fall& f : {Fall{40, false}, Fall{41, true}}) {
    a.sprache.sprachbefunde.assign(f.befunde, befund("GRAMMAR"));
    a.sprache.sprachpruefung_zustand = app::pruefzustand::Geprueft{f.befunde};
    const El e = seite(3);
    EXPECT_TRUE(hat_text(e, fmt::format("{} Hinweise", f.befunde)));
    EXPECT_EQ(hat_text(e, "… und 1 weitere"), f.ueberlauf);
    // The findings share the same button text and the search returns the first match, so the
    // message must name finding 0.
    EXPECT_EQ(gesendet<n::RegelAusschalten>(oberflaeche::druecke(*oberflaeche::finde_text(e, "Regel ausschalten"))).hinweis, 0u);
  }
  a.sprache.sprachbefunde.clear();
  a.sprache.sprachpruefung_zustand = app::pruefzustand::Geprueft{0};
  EXPECT_TRUE(hat_text(seite(3), "Keine Hinweise"));
  a.sprache.sprachpruefung_zustand = app::pruefzustand::Fehler{"Server antwortet nicht"};
  EXPECT_TRUE(hat_text(seite(3), "Server antwortet nicht"));
  a.sprache.sprachpruefung_zustand = app::pruefzustand::Laeuft{};
  EXPECT_TRUE(hat_text(seite(3), "Prüfe …"));
  a.sprache.sprachpruefung_zustand = app::pruefzustand::NichtGeprueft{};
  // Only here is the button expected to start a check; als yields a null pointer if the message is
  // of another type.
  EXPECT_TRUE(oberflaeche::druecke(*oberflaeche::finde_text(seite(3), "Prüfen"))->als<n::SprachpruefungStarten>());
}

TEST_F(Textseite, AusgeschaltetePruefungZeigtBefundeMitTotemKnopf) {
  oeffnen("## Kapitel\n\nText.\n");
  a.konfig.sprachpruefung = false;
  // Five suggestions test the limit of three per finding: c, at index 2, is the last one offered
  // and d is missing. The second finding differs only in the case of its category.
  a.sprache.sprachbefunde = {befund("TYPOS", {"a", "b", "c", "d", "e"}), befund("typos")};
  const El e = seite(3);
  EXPECT_TRUE(hat_text(e, "Ausgeschaltet – siehe Einstellungen"));
  // The button is still drawn but carries no message, so pressing it yields an empty optional.
  EXPECT_FALSE(oberflaeche::druecke(*oberflaeche::finde_text(e, "Prüfen")));
  EXPECT_EQ(gesendet<n::HinweisAnspringen>(oberflaeche::druecke(*oberflaeche::finde_text(e, "Meldung"))).hinweis, 0u);
  const auto dritter = gesendet<n::HinweisVorschlagUebernehmen>(oberflaeche::druecke(*oberflaeche::finde_text(e, "c")));
  EXPECT_EQ(dritter.hinweis, 0u);
  EXPECT_EQ(dritter.vorschlag, 2u);
  EXPECT_FALSE(hat_text(e, "d"));
  // Only the category in capitals offers to keep the word.
  EXPECT_EQ(oberflaeche::alle_texte(e.k).find("Wort merken"), oberflaeche::alle_texte(e.k).rfind("Wort merken"));
  EXPECT_EQ(gesendet<n::WortMerken>(oberflaeche::druecke(*oberflaeche::finde_text(e, "Wort merken"))).hinweis, 0u);
}

TEST_F(Textseite, KiKnoepfeNurWennKiAn) {
  oeffnen("## Kapitel\n\nText.\n");
  a.sprache.sprachbefunde = {befund("STYLE")};
  // The box is filled before the switch is tested, so with the AI off it is hidden by the setting
  // and not because it is empty.
  a.ki.ki_box = app::KiBox{app::ki_box::Varianten{{"Erste Fassung", "Zweite Fassung"}}, {.ausschnitt = "Der Satz.", .kapitel = ""}};
  a.konfig.ki_aktiv = false;
  const El aus = seite(3);
  for (std::string_view t : {"Satz umformulieren (KI)", "Umformulieren (KI)", "Umformulierung", "Erste Fassung"})
    EXPECT_FALSE(hat_text(aus, t)) << t;
  a.konfig.ki_aktiv = true;
  const El an = seite(3);
  EXPECT_TRUE(oberflaeche::druecke(*oberflaeche::finde_text(an, "Satz umformulieren (KI)"))->als<n::KiSatzUmformulieren>());
  EXPECT_EQ(gesendet<n::KiUmformulieren>(oberflaeche::druecke(*oberflaeche::finde_text(an, "Umformulieren (KI)"))).hinweis, 0u);
  EXPECT_TRUE(hat_text(an, "„Der Satz.“"));
  // Variants count from zero, so the second one sends 1.
  EXPECT_EQ(gesendet<n::KiVorschlagUebernehmen>(oberflaeche::druecke(*oberflaeche::finde_text(an, "Zweite Fassung"))).variante,
            1u);
  EXPECT_TRUE(oberflaeche::druecke(*oberflaeche::finde_text(an, "Schließen"))->als<n::KiBoxSchliessen>());
  // Even an empty list of variants keeps the hint about replacing and undoing.
  a.ki.ki_box->zustand = app::ki_box::Varianten{};
  EXPECT_TRUE(hat_text(seite(3), "Ein Klick ersetzt den Satz im Text (Strg+Z macht es rückgängig)."));
  a.ki.ki_box->zustand = app::ki_box::Wartet{};
  EXPECT_TRUE(hat_text(seite(3), "Das Modell formuliert … (kann bei großen Modellen etwas dauern)"));
}

TEST_F(Textseite, StilanalyseBleibtBisZumNaechstenZeichen) {
  oeffnen("## Kapitel\n\nEin Satz steht hier.\n");
  // Called for its side effect: building the style page fills the kept analysis.
  seite(2);
  const auto erste = a.stilanalyse_zwischenspeicher.ergebnis;
  ASSERT_TRUE(erste);
  seite(3);
  seite(1);
  seite(2);
  EXPECT_EQ(a.stilanalyse_zwischenspeicher.ergebnis, erste);
  // The character goes through the editor action, as a key press would, so the text change itself
  // has to make the kept analysis stale.
  app::aktualisieren(a, n::EditorAktion{texteditor::handlung::Aendern{texteditor::aenderung::Tippen{U'x'}}});
  seite(2);
  const auto zweite = a.stilanalyse_zwischenspeicher.ergebnis;
  EXPECT_NE(zweite, erste);
  // Another tab after the new analysis must neither drop it nor make one again.
  seite(1);
  EXPECT_EQ(a.stilanalyse_zwischenspeicher.ergebnis, zweite);
}

// Inserts at the caret through the same message path as real typing, instead of writing into the
// chapter behind the editor.
void tippen(app::Anwendung& a, std::string_view text) {
  app::aktualisieren(a, n::EditorAktion{texteditor::handlung::Aendern{texteditor::aenderung::Text{std::string(text)}}});
}

// An empty result means either that the text is missing, which also fails the expectation, or that
// its node sets no colour of its own.
std::optional<oberflaeche::Farbe> textfarbe(const El& e, std::string_view t) {
  const auto fund = oberflaeche::finde_text(e, t);
  EXPECT_TRUE(fund) << t;
  return fund ? std::get<oberflaeche::TextDaten>(fund->knoten().daten).farbe : std::nullopt;
}

// The page is kept between redraws: each thing it shows, changed after a build, shows at the next.
TEST_F(Textseite, BehalteneSeiteZeigtJedeAenderung) {
  // vorher must be on the page before the change; nachher must be missing before it and present
  // after it.
  struct Fall {
    const char* name;
    std::function<void(app::Anwendung&)> aendern;
    const char* vorher;
    const char* nachher;
  };
  const std::vector<Fall> faelle = {
      {"getippt", [](app::Anwendung& a) { tippen(a, "## Neu\n\n"); }, "Alt", "Neu"},
      {"Text ohne Editor, dann eine Nachricht",
       [](app::Anwendung& a) {
         // Writes the chapter past the editor, so no edit action announces the change; the message
         // that follows has to bring it in.
         a.band.offenes_buch.teile.front().kapitel.front().text = "## Anders\n\nEin Satz.\n";
         app::aktualisieren(a, n::DetailsReiterWaehlen{3});
       },
       "Alt", "Anders"},
      {"anderes Kapitel", [](app::Anwendung& a) { a.navigation.aktuelles_kapitel = "zwei"; }, "Alt", "Zweites"},
      {"Befund mit neuer Meldung", [](app::Anwendung& a) { a.sprache.sprachbefunde.front().meldung = "Neue Meldung"; },
       "Meldung", "Neue Meldung"},
      {"Zustand der Prüfung",
       [](app::Anwendung& a) { a.sprache.sprachpruefung_zustand = app::pruefzustand::Fehler{"Server antwortet nicht"}; },
       "Noch nicht geprüft", "Server antwortet nicht"},
      {"Prüfung ausgeschaltet", [](app::Anwendung& a) { a.konfig.sprachpruefung = false; }, "Noch nicht geprüft",
       "Ausgeschaltet – siehe Einstellungen"},
      {"Wörterbuch geladen", [](app::Anwendung& a) { a.korrektur.rechtschreibpruefer = deutsch(); }, "Alt",
       "Alles bekannt."},
      {"KI eingeschaltet", [](app::Anwendung& a) { a.konfig.ki_aktiv = true; }, "Alt", "Satz umformulieren (KI)"},
  };
  for (const Fall& f : faelle) {
    oeffnen("## Alt\n\nEin Satz.\n");
    // The second chapter is there for the case that switches to it; its heading must stay hidden
    // until then.
    auto zwei = kern::kapitel_neu("zwei", "Zwei", "teil-1.md", "## Zweites\n");
    a.band.offenes_buch.teile.front().kapitel.push_back(zwei);
    // The finding supplies the message text one case replaces, and the null checker and the AI
    // switched off keep the texts of two others away beforehand.
    a.sprache.sprachbefunde = {befund("STYLE")};
    a.korrektur.rechtschreibpruefer = nullptr;
    a.konfig.ki_aktiv = false;
    ASSERT_TRUE(hat_text(seite(3), f.vorher)) << f.name;
    // The page has been built twice by now, so a kept page exists that could go stale; without
    // these builds the change would prove nothing.
    ASSERT_FALSE(hat_text(seite(3), f.nachher)) << f.name;
    f.aendern(a);
    EXPECT_TRUE(hat_text(seite(3), f.nachher)) << f.name;
  }
}

TEST_F(Textseite, BehalteneSeiteFolgtDemDesign) {
  oeffnen("Nur Text.\n");
  for (bool hell : {false, true}) {
    // Only the design changes between the rounds, not the text, so a kept page that ignores the
    // design would still show the first round's colour.
    app::design_anwenden({.stil = "zandorel", .hell = hell});
    EXPECT_EQ(textfarbe(seite(3), "Keine Überschriften"), std::optional(app::aktuelle_farben().text_leise)) << hell;
  }
  // The design is not part of the application state passed around here, so the default is put back
  // for the tests that follow.
  app::design_anwenden({});
}

// An unchanged text is not read again at a redraw; a typed character makes the outline anew once.
TEST_F(Textseite, UnveraenderterTextWirdNichtNeuGelesen) {
  oeffnen("## Kapitel\n\nEin Satz.\n");
  seite(3);
  // The number rises when the chapter text is read anew; redraws, a tab change and a message that
  // leaves the text alone must not move it.
  const std::uint64_t fassung = a.kapiteltext_cache.fassung;
  seite(3);
  seite(1);
  app::aktualisieren(a, n::DetailsReiterWaehlen{3});
  seite(3);
  EXPECT_EQ(a.kapiteltext_cache.fassung, fassung);
  tippen(a, "x");
  seite(3);
  seite(3);
  // Exactly one more: the first build after typing reads the text, the second finds it unchanged.
  EXPECT_EQ(a.kapiteltext_cache.fassung, fassung + 1);
}

}  // namespace
