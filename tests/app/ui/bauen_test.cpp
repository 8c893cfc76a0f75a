// The "Bauen" page and the template editor as element trees over the edge cases of their state.
#include "app/ui/bauen/bauen.hpp"

#include <gtest/gtest.h>

#include "app/design/optik.hpp"
#include "app/shell/bau/nachrichten.hpp"
#include "app/shell/plattenstand.hpp"
#include "app/shell/cover/nachrichten.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/shell/stil/nachrichten.hpp"
#include "app/ui/bauen/bausteine.hpp"
#include "app/ui/bauen/vorlage.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

namespace n = app::nachrichten;
using El = oberflaeche::Element<app::Nachricht>;
using oberflaeche::Art;
using oberflaeche::Knoten;

bool hat(const El& e, std::string_view t) { return oberflaeche::finde_text(e, t).has_value(); }

// Empty when the tree has no checkbox, so comparing the result with a text fails the test instead
// of reading through an empty find.
std::optional<std::string> kastentext(const El& e) {
  const auto f = oberflaeche::finde_art(e, Art::Kontrollkasten);
  if (!f) return std::nullopt;
  return std::get<oberflaeche::KontrollkastenDaten>(f->knoten().daten).beschriftung;
}

// The button whose whole text is t: headings may carry the same words.
std::optional<app::Nachricht> druck(const El& e, std::string_view t) {
  // Two outcomes give an empty result: no such button, which also fails the test through the
  // EXPECT below, and a button that is there but sends nothing. EXPECT_FALSE(druck(...)) therefore
  // checks that a button is shown and disabled; a button that should be absent has to be checked
  // with hat instead.
  const auto f = oberflaeche::detail::finde(
      e, [&](const Knoten& k) { return k.art == Art::Knopf && oberflaeche::alle_texte(k) == t; });
  EXPECT_TRUE(f) << t;
  return f ? oberflaeche::druecke(*f) : std::nullopt;
}

// The text must be in the tree, since the find is read unchecked; callers name a text the state is
// bound to show. A text with no colour of its own comes back as transparent, so it cannot pass for
// one of the theme's signal colours.
oberflaeche::Farbe farbe_von(const El& e, std::string_view t) {
  return std::get<oberflaeche::TextDaten>(oberflaeche::finde_text(e, t)->knoten().daten).farbe.value_or(oberflaeche::transparent);
}

// Counts the node itself and everything below it, so a caller can tell one occurrence from
// several, which a plain find cannot.
std::size_t texte_mit(const Knoten& k, std::string_view anfang) {
  std::size_t n = 0;
  if (const auto* t = std::get_if<oberflaeche::TextDaten>(&k.daten); t && t->text.starts_with(anfang)) ++n;
  for (const auto& kind : k.kinder) n += texte_mit(kind, anfang);
  return n;
}

// Calls f on a node before its children and on the children in order, so whatever f collects
// stands in tree order. The tests below index their collected lists by that order.
template <class F>
void besuchen(const Knoten& k, const F& f) {
  f(k);
  for (const auto& kind : k.kinder) besuchen(kind, f);
}

// One part with one chapter, both on the file t1.md. The default id k1 is what a reference such as
// @kap:k1 resolves to in the precheck test.
app::Anwendung mit_kapitel(std::string text, std::string id = "k1") {
  app::Anwendung a;
  a.band.offenes_buch.teile = {{.id = "t1", .titel = "Teil", .datei = "t1.md", .kapitel = {kern::kapitel_neu(id, "Kap", "t1.md", std::move(text))}}};
  return a;
}

std::string woerter(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += "wort ";
  return s;
}

TEST(BauenSeite, SeitenschaetzungUndUmschlag) {
  kern::Portal p{.name = "P",
                 .beschreibung = "",
                 .cover_ebook_px = {0, 0},
                 .druck_format_mm = {170, 240},
                 .ruecken_mm_pro_seite = 0.05f,
                 .beschnitt_mm = 3,
                 .quelle = "",
                 .stand = ""};
  // The cover is two trim widths plus the spine plus the bleed on both sides: 2 × 170 + 0 + 2 × 3
  // = 346 wide and 240 + 2 × 3 = 246 high. The flag in the second value marks the page count as an
  // estimate and brings "≈" and "(geschätzt)".
  EXPECT_EQ(app::umschlag_masse(p, {0, true}),
            "≈ 0 Seiten (geschätzt) → Rücken 0,0 mm, Umschlag 346,0 × 246,0 mm (Beschnitt 3 mm)");
  EXPECT_EQ(app::umschlag_masse(p, {12, false}), "12 Seiten → Rücken 0,6 mm, Umschlag 346,6 × 246,0 mm (Beschnitt 3 mm)");
  // The singular "Seite", and rounding for display only: the spine of 0.05 mm shows as 0,1, yet
  // the width is added up from the unrounded value, 346.05, and shows as 346,0 rather than 346,1.
  EXPECT_EQ(app::umschlag_masse(p, {1, false}), "1 Seite → Rücken 0,1 mm, Umschlag 346,0 × 246,0 mm (Beschnitt 3 mm)");
  // A bleed with more decimals is printed in full, while the sums keep one: 340 + 10 + 6.35 =
  // 356.35 shows as 356,4 and 240 + 6.35 = 246.35 as 246,4.
  p.beschnitt_mm = 3.175f;
  EXPECT_EQ(app::umschlag_masse(p, {200, true}),
            "≈ 200 Seiten (geschätzt) → Rücken 10,0 mm, Umschlag 356,4 × 246,4 mm (Beschnitt 3,175 mm)");

  // The estimate takes 280 words to a page and rounds up, so the 281st word opens the second page.
  for (auto [anzahl, seiten] : {std::pair{280u, "≈ 1 Seite (geschätzt)"}, std::pair{281u, "≈ 2 Seiten (geschätzt)"}}) {
    app::Anwendung a = mit_kapitel(woerter(anzahl));
    a.cover.portalregeln.portale = {p};
    EXPECT_EQ(oberflaeche::finde_text_teil(app::bauen_ansicht(a), seiten).has_value(), true) << anzahl;
  }
  // After a build the cards take the pages it counted, as the Cover page and the covers do.
  app::Anwendung gebaut = mit_kapitel(woerter(281));
  gebaut.cover.portalregeln.portale = {p};
  // The count is stored together with the state of the texts, taken after the chapter is in place.
  // The 281 words alone would be estimated at 2 pages; the counted 200 give 200 × 0.05 = 10 mm of
  // spine and must displace that estimate.
  gebaut.bau.letzte_satzseiten = kern::Satzseiten{200, app::texte_stand(gebaut)};
  EXPECT_TRUE(oberflaeche::finde_text_teil(app::bauen_ansicht(gebaut), "200 Seiten → Rücken 10,0 mm").has_value());
  EXPECT_FALSE(oberflaeche::finde_text_teil(app::bauen_ansicht(gebaut), "≈ 2 Seiten").has_value());
}

TEST(BauenSeite, OhnePortalUndOhneReihe) {
  app::Anwendung a;
  a.band.offenes_buch.metadaten.titel = "Rost";
  a.band.offenes_buch.metadaten.autor = "Ada";
  // With no portal to take a trim from, the page still has to name a format, and 170 × 240 is
  // expected.
  a.cover.portalregeln.portale.clear();
  const El e = app::bauen_ansicht(a);
  EXPECT_TRUE(hat(e, "Angaben aus dem Band: „Rost“ von Ada, Format 170 × 240 mm, Dateien in Buchreihenfolge."));
  EXPECT_FALSE(oberflaeche::finde_text_teil(e, "Quelle: ").has_value());
  EXPECT_EQ(kastentext(e), "Zusätzlich PDF/X-3 erzeugen (Ghostscript fehlt, siehe Einstellungen)");
  EXPECT_TRUE(hat(e, "noch kein Lauf"));
  EXPECT_TRUE(hat(e, "Nach einem Lauf erscheinen hier die neuen Dateien aus out/."));
  auto m = druck(e, "Buch setzen");
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->als<n::Setzen>());

  // Inside a series the details come from buchbau.yaml, so the title and author set above no
  // longer appear. Setting gs_pfad in the same step turns the hint about the missing Ghostscript
  // into the plain label.
  a.band.reihenband = app::Reihenband{"/reihe", 3, "Praxis", "/reihe/ausgabe"};
  a.einstellungen.gs_pfad = "gs";
  const El r = app::bauen_ansicht(a);
  EXPECT_TRUE(hat(r, "Angaben aus buchbau.yaml: Band 3 – Praxis (Format, Ränder, Rubriken, Umschlagtexte)."));
  EXPECT_TRUE(hat(r, "Ergebnis in /reihe/ausgabe (Verlagsordner tolino/, kdp/, webpublishing/ in /reihe)."));
  EXPECT_EQ(kastentext(r), "Zusätzlich PDF/X-3 des Graudrucks erzeugen (Ghostscript)");
}

TEST(BauenSeite, SatzLaeuftUndErgebnisse) {
  app::Anwendung a;
  a.bau.satz_laeuft = true;
  a.bau.satz_lauf = app::fortschritt_beginnen(5, "Vorbereiten");
  a.bau.projektbefehle = {{"Bauen", "bash", {"build.sh"}, "/b"}};
  El e = app::bauen_ansicht(a);
  // The button is still on the page under its running label but sends nothing, so a second run
  // cannot be started from it.
  EXPECT_FALSE(druck(e, "Setze …"));
  // The clock is cut after its first seconds digit, so the check holds for any elapsed time from
  // 0:00 to 0:09.
  EXPECT_TRUE(oberflaeche::finde_text_teil(e, "Schritt 1 von 5: Vorbereiten …   0:0").has_value());
  EXPECT_TRUE(druck(e, "Bauen"));  // scripts stay usable while typesetting

  a.bau.satz_laeuft = false;
  a.bau.satz_lauf.reset();
  a.bau.satz_meldung = "Fertig nach 0:05: 2 Dateien, Druckfassung mit 4 Seiten.";
  a.bau.satz_ordner = "/band/.zandorel/satz";
  a.bau.satz_hinweise = {"Schrift fehlt"};
  // The three files cover the ways a path and a size are shown: inside satz_ordner the path is
  // shortened to the part below it, elsewhere it stays whole; 1536 bytes are 1.5 KB and show as 2
  // KB, while 405 stay in bytes.
  a.bau.satz_dateien = {{"/band/.zandorel/satz/build/buch.pdf", 1536}, {"/anderswo/x.epub", 100},
                        {"/band/.zandorel/satz/tolino/KLAPPENTEXT.md", 405}};
  e = app::bauen_ansicht(a);
  EXPECT_TRUE(hat(e, a.bau.satz_meldung));
  EXPECT_EQ(farbe_von(e, "Schrift fehlt"), app::aktuelle_farben().warnung);
  EXPECT_TRUE(hat(e, "build/buch.pdf"));
  EXPECT_TRUE(hat(e, "2 KB"));
  EXPECT_TRUE(hat(e, "405 Byte"));
  EXPECT_TRUE(hat(e, "/anderswo/x.epub"));
  auto m = oberflaeche::druecke(*oberflaeche::finde_text(e, "build/buch.pdf"));
  ASSERT_TRUE(m && m->als<n::AusgabeOeffnen>());
  // The label is shortened, but the message must carry the full path, as the relative one would
  // not say which folder it belongs to.
  EXPECT_EQ(m->als<n::AusgabeOeffnen>()->datei, "/band/.zandorel/satz/build/buch.pdf");
}

TEST(BauenSeite, SkripteAusgabeUndZustaende) {
  app::Anwendung a;
  a.bau.projektbefehle = {{"Erstes", "python3", {}, "/b"}, {"Zweites", "bash", {"a", "b"}, "/c"}};
  El e = app::bauen_ansicht(a);
  // Program, arguments and folder are joined with one space and then three. With no arguments the
  // first space remains, hence four spaces here and three after "bash a b".
  EXPECT_TRUE(hat(e, "python3    in /b"));
  EXPECT_TRUE(hat(e, "bash a b   in /c"));
  auto m = druck(e, "Zweites");
  ASSERT_TRUE(m && m->als<n::BauBefehlStarten>());
  // The message names the command by its position in projektbefehle, counted from 0, so the second
  // button sends 1.
  EXPECT_EQ(m->als<n::BauBefehlStarten>()->index, 1u);
  EXPECT_TRUE(druck(e, "Anlegen der Portalregeln als Datei")->als<n::PortalregelnSchreiben>());

  // Index 0 is a running command like any other: the field must be tested for holding a value, not
  // for being nonzero.
  a.bau.laufender_befehl = 0;
  a.bau.bau_start = std::chrono::system_clock::now();
  for (int i = 0; i < 401; ++i) a.bau.bau_protokoll.push_back("Zeile " + std::to_string(i));
  e = app::bauen_ansicht(a);
  EXPECT_FALSE(druck(e, "Erstes"));
  EXPECT_FALSE(druck(e, "Zweites"));
  EXPECT_FALSE(hat(e, "Anlegen der Portalregeln als Datei"));
  EXPECT_TRUE(druck(e, "Abbrechen")->als<n::BauenAbbrechen>());
  EXPECT_TRUE(druck(e, "Buch setzen"));
  EXPECT_TRUE(hat(e, "läuft …"));
  EXPECT_FALSE(hat(e, "Zeile 0"));
  EXPECT_TRUE(hat(e, "Zeile 1"));
  EXPECT_TRUE(hat(e, "Zeile 400"));

  struct Fall {
    std::optional<app::BauErgebnis> ergebnis;
    const char* text;
    oberflaeche::Farbe farbe;
  };
  const auto& f = app::aktuelle_farben();
  a.bau.laufender_befehl.reset();
  // The exit code is itself optional: 0 is success, any number such as 2 is shown as an error
  // code, and a result without a code means the command was cancelled or never started.
  for (const Fall& fall : {Fall{app::BauErgebnis{0}, "erfolgreich beendet", f.erfolg},
                           Fall{app::BauErgebnis{2}, "beendet mit Fehlercode 2", f.gefahr},
                           Fall{app::BauErgebnis{}, "abgebrochen oder nicht gestartet", f.warnung}}) {
    a.bau.bau_ergebnis = fall.ergebnis;
    e = app::bauen_ansicht(a);
    EXPECT_EQ(farbe_von(e, fall.text), fall.farbe) << fall.text;
  }
  // 1572864 is 1.5 × 1024 × 1024. The second path ends in a slash and so has no file name; "?"
  // stands in for it.
  a.bau.bau_ausgaben = {{"/b/out/buch.pdf", 1572864}, {"/b/out/", 1}};
  e = app::bauen_ansicht(a);
  EXPECT_TRUE(hat(e, "buch.pdf"));
  EXPECT_TRUE(hat(e, "1,5 MB"));
  EXPECT_TRUE(hat(e, "?"));
}

TEST(BauenSeite, VoraussetzungenUndSelbsttest) {
  app::Anwendung a;
  a.einstellungen.werkzeugbefunde = {{"python3", true, "/usr/bin/python3"}, {"typst", true, "/opt/typst"}, {"pandoc", false, "nicht gefunden"}};
  a.einstellungen.werkzeugstand.selbsttest = std::expected<std::string, std::string>("42 Bytes PDF");
  El e = app::bauen_ansicht(a);
  EXPECT_TRUE(hat(e, "/usr/bin/python3"));
  EXPECT_TRUE(hat(e, "eingebaut (Satz der Zandorel) · zusätzlich Programm: /opt/typst"));
  EXPECT_TRUE(hat(e, "nicht gefunden"));
  a.einstellungen.werkzeugstand.selbsttest = std::unexpected(std::string("Node fehlt"));
  e = app::bauen_ansicht(a);
  EXPECT_TRUE(hat(e, "eingebauter Satz meldet einen Fehler: Node fehlt"));
}

TEST(BauenSeite, Vorpruefung) {
  // Both lines are exactly at the limit, which still counts as fitting. The second repeats the
  // lone first byte of "ä", which is not valid UTF-8, and must neither upset the count nor push it
  // past 70.
  app::Anwendung a = mit_kapitel("## K\n```\n" + std::string(70, 'x') + "\n" + std::string(70, "ä"[0]) + "\n```\n");
  a.stil.code_grenze = 70;
  El e = app::bauen_ansicht(a);
  EXPECT_TRUE(hat(e, "alle ≤ 70 Zeichen"));
  // Only the line of 71 x is too long. The fence line with its 80 r is not code, and "äöü" plus 67
  // y is 70 characters though 73 bytes in UTF-8.
  a.band.offenes_buch.teile[0].kapitel[0].text = "## K\n```rust " + std::string(80, 'r') + "\n" + std::string(71, 'x') + "\n" + "äöü" +
                                            std::string(67, 'y') + "\n```\nSiehe @kap:fehlt und @kap:fehlt, @kap:k1\n";
  // @kap:fehlt now stands three times, twice in k1 and once here, but the page reports 2: a
  // repeated target counts once per chapter. @kap:k1 has its chapter and is not counted.
  a.band.offenes_buch.teile[0].kapitel.push_back(kern::kapitel_neu("k2", "Zwei", "t1.md", "@kap:fehlt\n"));
  // An ISBN of nothing but spaces counts as not assigned; further down, spaces around a real one
  // are trimmed before it is shown and checked.
  a.band.offenes_buch.metadaten.isbn_print = "  ";
  a.band.offenes_buch.metadaten.autor = "Ada";
  e = app::bauen_ansicht(a);
  EXPECT_TRUE(hat(e, "1 Zeile länger als 70 Zeichen (Prüfen → Druckregeln)"));
  EXPECT_TRUE(hat(e, "2 Verweise ohne Ziel"));
  EXPECT_TRUE(hat(e, "1 Teile, 2 Kapitel"));
  EXPECT_TRUE(hat(e, "Print-ISBN nicht vergeben · Autor Ada"));
  EXPECT_TRUE(hat(e, "keine"));
  EXPECT_TRUE(druck(e, "Buchdaten bearbeiten …")->als<n::BuchdatenDialog>());
  a.band.offenes_buch.metadaten.isbn_print = " 978-3-16-148410-0 ";
  a.band.metadaten_geaendert = true;
  e = app::bauen_ansicht(a);
  EXPECT_TRUE(hat(e, "Print-ISBN 978-3-16-148410-0 · Autor Ada"));
  EXPECT_TRUE(hat(e, "ja – vor dem Bauen speichern (Strg+S)"));
  // The weighted sum of the first twelve digits is 100, so the check digit must be 0 and the final
  // 1 makes the number invalid. It is still shown, with the remark behind it.
  a.band.offenes_buch.metadaten.isbn_print = "978-3-16-148410-1";
  EXPECT_TRUE(hat(app::bauen_ansicht(a), "Print-ISBN 978-3-16-148410-1 (keine gültige ISBN-13) · Autor Ada"));
}

TEST(LaufAnzeige, FortschrittBleibtImBereich) {
  app::Satzfortschritt f = app::fortschritt_beginnen(6, "x");
  EXPECT_EQ(app::lauf_promille(f), 0);
  // Progress counts finished steps: in step 4 of 6 three are done, 3 / 6 = 500 per mille. Step 1
  // therefore stands at 0.
  f.schritt = 4;
  EXPECT_EQ(app::lauf_promille(f), 500);
  f.schritt = 99;  // never past the end, even when a record says more steps than it has
  EXPECT_EQ(app::lauf_promille(f), 1000);
  // A total of zero must not be divided by, and the display falls back to the given label without
  // a step. Minutes run on past 59 instead of turning into hours, and a negative duration, as
  // after a clock set back, shows as 0:00.
  f.gesamt = 0;
  const El e = app::lauf_anzeige(f, "Setze", std::chrono::seconds(75 * 60), 41);
  EXPECT_TRUE(hat(e, "Setze …   75:00"));
  EXPECT_TRUE(hat(app::lauf_anzeige(std::nullopt, "Skript läuft (Ausgabe unten)", std::chrono::seconds(-3), 0),
                  "Skript läuft (Ausgabe unten) …   0:00"));
}

TEST(Vorlage, VoreinstellungUndEigeneGestaltung) {
  app::Anwendung a;
  EXPECT_EQ(texte_mit(app::vorlage_ansicht(a).k, "▸ Gestaltung"), 1u);
  a.stil.muster_offen = true;
  El e = app::vorlage_ansicht(a);
  EXPECT_TRUE(oberflaeche::finde_text_teil(e, "Das Layout der Tessamund-Bücher").has_value());
  // An untouched style equals one of the presets, which is why its name is found without anyone
  // having chosen it.
  EXPECT_EQ(app::aktive_vorlage(a.stil.satzstil), "Tessamund – Technikbuch");
  EXPECT_TRUE(hat(e, "Schrift"));
  EXPECT_TRUE(hat(e, "Musterseite wird gesetzt …"));

  satz::stil_setzen(a.stil.satzstil, "text", "groesse", "11");
  EXPECT_FALSE(app::aktive_vorlage(a.stil.satzstil));
  satz::stil_setzen(a.stil.satzstil, "text", "groesse", "");
  EXPECT_FALSE(app::aktive_vorlage(a.stil.satzstil));  // the empty format stays
  e = app::vorlage_ansicht(a);
  EXPECT_TRUE(oberflaeche::finde_text_teil(e, "Eine Vorlage ersetzt die aktuelle Gestaltung").has_value());
  // The preset list comes before the element list in the tree. With no preset matching it has no
  // selection, and the placeholder says so.
  const auto liste = oberflaeche::finde_art(e, Art::Auswahl);
  ASSERT_TRUE(liste);
  const auto& d = std::get<oberflaeche::AuswahlDaten>(liste->knoten().daten);
  EXPECT_FALSE(d.gewaehlt);
  EXPECT_EQ(d.platzhalter, "Eigene Gestaltung");
}

TEST(Vorlage, KastenartHatZweiZeilenUndFarbfelder) {
  app::Anwendung a;
  a.stil.muster_offen = true;
  a.stil.stil_element = "warnung";
  // Surrounding spaces and a missing "#" are accepted, and three digits are enough: fff is white.
  // "blau" is not a colour the field can read, so its swatch stays transparent and gets the danger
  // colour as its frame.
  satz::stil_setzen(a.stil.satzstil, "warnung", "fuellung", " fff ");
  satz::stil_setzen(a.stil.satzstil, "warnung", "rand", "blau");
  const El e = app::vorlage_ansicht(a);
  EXPECT_TRUE(hat(e, "Hintergrund"));
  EXPECT_TRUE(hat(e, "Randfarbe"));
  EXPECT_FALSE(hat(e, "Schrift"));
  std::vector<oberflaeche::BehaelterOptik> felder;
  besuchen(e.k, [&](const Knoten& k) {
    // The swatches have no text to find them by; a container 24 wide with a look of its own is
    // what marks them. Changing that width in the editor means changing it here. The look is a
    // function of the theme and has to be called to get the colours.
    if (const auto* b = std::get_if<oberflaeche::BehaelterDaten>(&k.daten);
        b && b->optik.fn && k.masse.breite.art == oberflaeche::Laenge::Art::Fest && k.masse.breite.wert == 24)
      felder.push_back(b->optik.fn(app::aktuelles_thema()));
  });
  ASSERT_EQ(felder.size(), 2u);
  const auto& f = app::aktuelle_farben();
  EXPECT_EQ(felder[0].hintergrund, (oberflaeche::Farbe{1, 1, 1, 1}));
  EXPECT_EQ(felder[0].rahmen.farbe, f.rand);
  EXPECT_EQ(felder[1].hintergrund, oberflaeche::transparent);
  EXPECT_EQ(felder[1].rahmen.farbe, f.gefahr);
}

TEST(Vorlage, WahlfelderUndMuster) {
  app::Anwendung a;
  a.stil.muster_offen = true;
  a.stil.stil_element = "h2";
  satz::stil_setzen(a.stil.satzstil, "h2", "fett", "JA");
  El e = app::vorlage_ansicht(a);
  // These pointers lead into the tree held by e, so they may be used only until e is assigned anew
  // further down.
  std::vector<const oberflaeche::AuswahlDaten*> listen;
  besuchen(e.k, [&](const Knoten& k) {
    if (const auto* d = std::get_if<oberflaeche::AuswahlDaten>(&k.daten)) listen.push_back(d);
  });
  ASSERT_EQ(listen.size(), 4u);  // preset, element, fett, kursiv
  EXPECT_EQ(listen[1]->eintraege[*listen[1]->gewaehlt], "Kapitelüberschrift (H2)");
  // "JA" in capitals is not one of the values the field knows, so the list shows "Standard"
  // instead of failing.
  EXPECT_EQ(listen[2]->eintraege[*listen[2]->gewaehlt], "Standard");
  // Calls the list's handler as a choice of the first entry would. "Standard" is sent as an empty
  // value, so choosing it sets no weight of its own.
  const auto gesendet = std::any_cast<app::Nachricht>(listen[2]->bei_wahl.fn(0));
  ASSERT_TRUE(gesendet.als<n::StilFeldSetzen>());
  EXPECT_EQ(gesendet.als<n::StilFeldSetzen>()->wert, "");

  a.stil.muster_fehler = "Muster nicht setzbar: x";
  EXPECT_TRUE(hat(app::vorlage_ansicht(a), "Muster nicht setzbar: x"));
  // 2 × 3 pixels at four bytes each make the 24 bytes. The sample page is shown 330 wide whatever
  // the size of its raster.
  a.stil.muster_seiten = {{2, 3, std::make_shared<const std::vector<std::uint8_t>>(24, 0)}};
  e = app::vorlage_ansicht(a);
  const auto bild = oberflaeche::finde_art(e, Art::Bild);
  ASSERT_TRUE(bild);
  EXPECT_EQ(bild->knoten().masse.breite.wert, 330);
}

}  // namespace
