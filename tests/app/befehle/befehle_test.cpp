/*
 * Checks how commands, their shortcuts and the recording of new shortcuts fit together. BEFEHLE
 * supplies ids and default shortcuts, and the map tasten in Einstellungen lays the user's
 * overrides over them. Lookups run both ways, from command to shortcut and from shortcut to
 * command, and both must honour the overrides. A key press becomes shortcut text through
 * kuerzel_aus_taste, and aufnahme_taste decides whether that text is stored, refused or first
 * needs a second press.
 */
#include "app/befehle/befehle.hpp"

#include <set>

#include <gtest/gtest.h>

#include "app/befehle/aufnahme.hpp"
#include "app/befehle/kuerzel.hpp"

using namespace app;

TEST(Befehle, JedeZeileHatEineEindeutigeIdUndEineAktion) {
  std::set<std::string_view> ids;
  for (const auto& befehl : BEFEHLE) {
    // insert reports false in second when the id is already in the set, so a duplicate row fails
    // here under its own id.
    EXPECT_TRUE(ids.insert(befehl.id).second) << befehl.id;
    EXPECT_TRUE(befehl_aktion(befehl.id, false)) << befehl.id;
  }
  EXPECT_EQ(BEFEHLE.front().id, "palette");
  // The fixed positions pin the order of the table, which matters because the row order decides
  // between commands with equal shortcuts.
  EXPECT_EQ(BEFEHLE[9].kuerzel, "Strg+,");
  EXPECT_EQ(BEFEHLE.back().bezeichnung, "Gehe zu Cover");
  EXPECT_FALSE(befehl_aktion("unbekannt", false));
}

TEST(Befehle, AktionenMitNutzlast) {
  EXPECT_EQ(befehl_aktion("suche_buch", false), Aktion{aktion::SucheOeffnen{true}});
  EXPECT_EQ(befehl_aktion("suche_zurueck", false), Aktion{aktion::SuchtrefferSpringen{-1}});
  EXPECT_EQ(befehl_aktion("kapitel_runter", false), Aktion{aktion::KapitelVerschieben{+1}});
  EXPECT_EQ(befehl_aktion("bereich3", false), Aktion{aktion::BereichWaehlen{Bereich::Pruefen}});
  EXPECT_EQ(befehl_aktion("einstellungen2", false), Aktion{aktion::EinstellungenOeffnen{}});
  EXPECT_EQ(befehl_aktion("schreibmaschine", false), Aktion{aktion::SchreibmaschineSetzen{true}});
  // The second argument is the present state of the typewriter mode and the action carries its
  // opposite: on gives SchreibmaschineSetzen{false}.
  EXPECT_EQ(befehl_aktion("schreibmaschine", true), Aktion{aktion::SchreibmaschineSetzen{false}});
}

TEST(Befehle, AnzeigeformDerKuerzel) {
  const std::pair<const char*, const char*> faelle[] = {
      {"", "nicht belegt"},
      {"Strg+S", "Strg+S"},
      {"Alt+Umschalt+ArrowUp", "Alt+Umschalt+↑"},
      {"ArrowLeft", "←"},
      {"Strg+ArrowRight", "Strg+→"},
      {"Alt+ArrowDown", "Alt+↓"},
      {"Umschalt+Escape", "Umschalt+Esc"},
  };
  // Only the display form swaps the key names for arrows and "Esc"; modifiers pass through as they
  // are, and settings keep the long names such as "ArrowUp".
  for (auto [text, anzeige] : faelle) EXPECT_EQ(kuerzel_anzeigen(text), anzeige) << text;
}

TEST(Befehle, AktuellesKuerzelMitUeberschreibungen) {
  Einstellungen e;
  EXPECT_EQ(tasten_nachschlagen(e, "speichern"), "Strg+S");
  EXPECT_EQ(tasten_nachschlagen(e, "schreibmaschine"), "");
  EXPECT_EQ(tasten_nachschlagen(e, "gibt_es_nicht"), "");
  // Three kinds of override: an empty text unbinds the command, another key replaces its default,
  // and an unknown id is kept in the map without effect.
  e.tasten = {{"speichern", ""}, {"suche", "F4"}, {"gibt_es_nicht", "F5"}};
  EXPECT_EQ(tasten_nachschlagen(e, "speichern"), "");
  EXPECT_EQ(tasten_nachschlagen(e, "suche"), "F4");
  EXPECT_EQ(befehl_fuer_kuerzel(e, "F4"), "suche");
  EXPECT_EQ(befehl_fuer_kuerzel(e, "Strg+S"), std::nullopt);
  // Moving "suche" to F4 also frees its default, so Strg+F no longer finds anything.
  EXPECT_EQ(befehl_fuer_kuerzel(e, "Strg+F"), std::nullopt);
  EXPECT_EQ(befehl_fuer_kuerzel(e, "F5"), std::nullopt);  // an id outside the table does nothing
  // Several commands have an empty shortcut at this point, yet an empty text must not find one of
  // them.
  EXPECT_EQ(befehl_fuer_kuerzel(e, ""), std::nullopt);
}

TEST(Befehle, BeiGleichemKuerzelGewinntDieSpaetereZeile) {
  Einstellungen e;
  e.tasten["palette"] = "Strg+S";
  // "palette" is the first row of the table, so "speichern" comes later and keeps the shortcut
  // although the override names "palette".
  EXPECT_EQ(befehl_fuer_kuerzel(e, "Strg+S"), "speichern");
  e.tasten["bereich5"] = "Strg+S";
  EXPECT_EQ(befehl_fuer_kuerzel(e, "Strg+S"), "bereich5");
  EXPECT_EQ(befehl_fuer_kuerzel(Einstellungen{}, "Strg+Umschalt+F"), "suche_buch");
}

TEST(Kuerzel, TextEinerTaste) {
  using Art = Kuerzeltaste::Art;
  struct Fall {
    Kuerzeltaste druck;
    std::optional<std::string> text;
  };
  // The last three flags of a key are Strg, Alt and Umschalt, and the text names them in that
  // order: "x" with all three gives "Strg+Alt+Umschalt+X". Letters are raised to upper case beyond
  // ASCII as well, so "ö" gives "Ö" and "ß" becomes the two letters "SS". A modifier pressed
  // alone, CapsLock or an unknown key gives no text, whereas NumLock counts as a key.
  const Fall faelle[] = {
      {{Art::Zeichen, "s", false, true, false, false}, "Strg+S"},
      {{Art::Zeichen, "f", false, true, false, true}, "Strg+Umschalt+F"},
      {{Art::Zeichen, "x", false, true, true, true}, "Strg+Alt+Umschalt+X"},
      {{Art::Zeichen, "1", false, true, false, true}, "Strg+Umschalt+1"},
      {{Art::Zeichen, "ß", false, false, false, false}, "SS"},
      {{Art::Zeichen, "ö", false, true, false, false}, "Strg+Ö"},
      {{Art::Zeichen, ";", true, true, false, false}, "Strg+,"},
      {{Art::Zeichen, ",", true, true, false, true}, "Strg+Umschalt+,"},
      {{Art::Benannt, "F3", false, false, false, true}, "Umschalt+F3"},
      {{Art::Benannt, "ArrowUp", false, false, true, true}, "Alt+Umschalt+ArrowUp"},
      {{Art::Benannt, "NumLock", false, false, false, false}, "NumLock"},
      {{Art::Benannt, "Escape", false, true, false, false}, "Strg+Escape"},
      {{Art::Benannt, "Control", false, true, false, false}, std::nullopt},
      {{Art::Benannt, "Shift", false, false, false, true}, std::nullopt},
      {{Art::Benannt, "AltGraph", false, false, false, false}, std::nullopt},
      {{Art::Benannt, "CapsLock", false, false, false, false}, std::nullopt},
      {{Art::Benannt, "Super", false, false, false, false}, std::nullopt},
      {{Art::Unbekannt, "", false, true, false, false}, std::nullopt},
  };
  for (const auto& fall : faelle) EXPECT_EQ(kuerzel_aus_taste(fall.druck), fall.text) << fall.druck.taste;
  EXPECT_EQ(kuerzel_taste("Strg+Alt+Umschalt+X"), "X");
  // The plus sign is both separator and key here; cutting after the last plus would leave an empty
  // key.
  EXPECT_EQ(kuerzel_taste("Strg++"), "+");
  EXPECT_EQ(kuerzel_taste("Umschalt+Escape"), "Escape");
}

TEST(Kuerzelaufnahme, NimmtDasKuerzelAnderenBefehlenWeg) {
  Einstellungen e;
  // A taken shortcut is reported before anything is overwritten.
  auto meldung = aufnahme_taste(e, "palette", "Strg+S", false);
  EXPECT_TRUE(meldung.wartet_weiter);
  EXPECT_FALSE(meldung.geaendert);
  EXPECT_EQ(meldung.statuszeile,
            "Kürzel Strg+S gehört schon zu „Speichern“. Noch einmal drücken übernimmt es, Esc bricht ab.");
  EXPECT_EQ(meldung.vorgemerkt, "Strg+S");
  EXPECT_TRUE(e.tasten.empty());
  // Another taken key is reported in its turn; the same key again takes it.
  EXPECT_EQ(aufnahme_taste(e, "palette", "Strg+F", false, "Strg+S").vorgemerkt, "Strg+F");
  auto folge = aufnahme_taste(e, "palette", "Strg+S", false, meldung.vorgemerkt);
  EXPECT_FALSE(folge.wartet_weiter);
  EXPECT_FALSE(folge.vorgemerkt);
  EXPECT_TRUE(folge.geaendert);
  EXPECT_EQ(folge.statuszeile, "Kürzel Strg+S gesetzt");
  // Taking the shortcut writes two overrides. Without the empty one for "speichern", that later
  // row would still win Strg+S over "palette".
  EXPECT_EQ(e.tasten, (std::map<std::string, std::string>{{"palette", "Strg+S"}, {"speichern", ""}}));
  EXPECT_EQ(befehl_fuer_kuerzel(e, "Strg+S"), "palette");

  // Back to its default, "speichern" shares the shortcut again and wins as the later row.
  kuerzel_zuruecksetzen(e, "speichern");
  EXPECT_EQ(tasten_nachschlagen(e, "speichern"), "Strg+S");
  EXPECT_EQ(tasten_nachschlagen(e, "palette"), "Strg+S");
  EXPECT_EQ(befehl_fuer_kuerzel(e, "Strg+S"), "speichern");
}

TEST(Kuerzelaufnahme, FesteTastenUndAbbruch) {
  Einstellungen e;
  // Enter and Tab stay reserved with a modifier too. The refusal keeps the recording open, so the
  // user can press another key at once.
  for (const char* fest : {"Enter", "Tab", "F6", "Umschalt+Tab", "Strg+Enter"}) {
    auto folge = aufnahme_taste(e, "suche", fest, false);
    EXPECT_TRUE(folge.wartet_weiter) << fest;
    EXPECT_FALSE(folge.geaendert);
    EXPECT_EQ(folge.statuszeile, "Tab, F6 und Enter sind fest belegt.");
  }
  // Escape ends the recording whatever modifiers are held, and it does so without a status line.
  for (const char* ende : {"Escape", "Strg+Alt+Escape"}) {
    auto folge = aufnahme_taste(e, "suche", ende, false);
    EXPECT_FALSE(folge.wartet_weiter);
    EXPECT_FALSE(folge.geaendert);
    EXPECT_FALSE(folge.statuszeile);
  }
  // No text is what kuerzel_aus_taste gives for a lone modifier; the recording must silently wait
  // on, or no combination could ever be entered.
  auto ohne_text = aufnahme_taste(e, "suche", std::nullopt, false);
  EXPECT_TRUE(ohne_text.wartet_weiter);
  EXPECT_FALSE(ohne_text.statuszeile);
  EXPECT_TRUE(e.tasten.empty());
}

TEST(Kuerzelaufnahme, AuchDerEigeneStandardWirdAlsUeberschreibungGespeichert) {
  Einstellungen e;
  // A command's own default isn't reported as taken, so one press is enough. It is stored even
  // though it equals the default.
  auto folge = aufnahme_taste(e, "kapitel_hoch", "Alt+Umschalt+ArrowUp", false);
  EXPECT_EQ(folge.statuszeile, "Kürzel Alt+Umschalt+↑ gesetzt");
  EXPECT_EQ(e.tasten, (std::map<std::string, std::string>{{"kapitel_hoch", "Alt+Umschalt+ArrowUp"}}));
  kuerzel_entfernen(e, "kapitel_hoch");
  // Removing differs from resetting: the command ends up without a shortcut instead of returning
  // to its default.
  EXPECT_EQ(kuerzel_anzeigen(tasten_nachschlagen(e, "kapitel_hoch")), "nicht belegt");
}
