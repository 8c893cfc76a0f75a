// The details inspector as an element tree: its tabs, the word goal and its keys, the state
// buttons, the text figures and the cross references.
#include <gtest/gtest.h>

#include <QtCore/qnamespace.h>

#include "app/design/design.hpp"
#include "app/main/inspektor.hpp"
#include "app/shell/navigation/nachrichten.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
#include "app/ui/zusatz/fokus.hpp"
#include "plattform/oberflaeche/bausteine.hpp"
#include "plattform/oberflaeche/suche.hpp"

namespace {

using app::Nachricht;
using El = oberflaeche::Element<Nachricht>;
namespace n = app::nachrichten;

// The narrow no-break space that separates groups of three digits in the expected texts.
const std::string schmal = "\u202f";

// The goal is set after kapitel_neu, so a test can pass values outside the slider's range, such as
// 0 or 9000.
kern::Kapitel kapitel(std::string id, std::string text, std::uint64_t ziel = 2000) {
  auto k = kern::kapitel_neu(std::move(id), "Kapitel", "teil-1.md", std::move(text));
  k.wortziel = ziel;
  return k;
}

// Puts the chapters into a single part whose file name matches the one kapitel() gives them.
std::vector<kern::Teil> buch_mit(std::vector<kern::Kapitel> kapitel) {
  kern::Teil t;
  t.id = "teil-1";
  t.titel = "Teil";
  t.datei = "teil-1.md";
  t.kapitel = std::move(kapitel);
  return {t};
}

// The text "Seitenleiste" stands for the sidebar element the caller hands in; finding it in the
// tree shows that the inspector used that element.
El inspektor(const std::vector<kern::Teil>& teile, std::string_view id, std::uint8_t reiter = 0) {
  return app::details_ansicht(teile, id, oberflaeche::Bausteine<Nachricht>::text("Seitenleiste"), reiter);
}

// A missing or different message is recorded as a failure and answered with a default T, so the
// caller can read a field without a null check and the test goes on. T must therefore be default
// constructible.
template <class T>
T gesendet(const std::optional<Nachricht>& n) {
  const T* wert = n ? n->als<T>() : nullptr;
  EXPECT_TRUE(wert) << "keine oder eine andere Nachricht";
  return wert ? *wert : T{};
}

// The text colour the button around the found text takes while resting.
oberflaeche::Farbe knopf_textfarbe(const oberflaeche::Fund<Nachricht>& f) {
  for (auto it = f.pfad.rbegin(); it != f.pfad.rend(); ++it)
    if (const auto* d = std::get_if<oberflaeche::KnopfDaten>(&(*it)->daten))
      return d->optik.fn(app::aktuelles_thema(), oberflaeche::KnopfStatus::Ruhend).text;
  ADD_FAILURE() << "kein Knopf";
  return {};
}

// For yes-or-no checks only: the hit is dropped, so a temporary tree may be passed.
bool hat_text(const El& e, std::string_view t) { return oberflaeche::finde_text(e, t).has_value(); }

class Inspektor : public ::testing::Test {
 protected:
  // The colour checks read the current theme, so the design has to be applied before a test builds
  // its tree.
  void SetUp() override { app::design_anwenden({.stil = "zandorel"}); }
};

// An unknown chapter id brings the hint on every tab, even on 1 to 3, which would otherwise show
// the sidebar element. The tab buttons keep working, and each sends its own position, "Details" 0
// up to "Text" 3.
TEST_F(Inspektor, OhneKapitelZeigtJederReiterDenHinweisUndDieReiterSchaltenWeiter) {
  const auto teile = buch_mit({kapitel("kap-01", "## Eins\n")});
  for (std::uint8_t reiter = 0; reiter < 4; ++reiter) {
    const El e = inspektor(teile, "fehlt", reiter);
    EXPECT_TRUE(hat_text(e, "Kein Kapitel gewählt"));
    EXPECT_FALSE(hat_text(e, "Seitenleiste"));
    const char* namen[] = {"Details", "Tempo", "Stil", "Text"};
    for (std::uint8_t i = 0; i < 4; ++i)
      EXPECT_EQ(gesendet<n::DetailsReiterWaehlen>(oberflaeche::druecke(*oberflaeche::finde_text(e, namen[i]))).reiter, i);
  }
}

TEST_F(Inspektor, DieSeitenleistenReiterZeigenDasUebergebeneElement) {
  const auto teile = buch_mit({kapitel("kap-01", "## Eins\n")});
  EXPECT_TRUE(hat_text(inspektor(teile, "kap-01", 0), "WORTZIEL"));
  // 9 lies past the last tab and is treated like 1 to 3: it shows the element passed in, not the
  // details.
  for (std::uint8_t reiter : {1, 2, 3, 9}) {
    const El e = inspektor(teile, "kap-01", reiter);
    EXPECT_TRUE(hat_text(e, "Seitenleiste"));
    EXPECT_FALSE(hat_text(e, "WORTZIEL"));
  }
  const El stil = inspektor(teile, "kap-01", 2);
  // The active tab is told apart by its text colour: normal for the chosen one, muted for the
  // others.
  EXPECT_EQ(knopf_textfarbe(*oberflaeche::finde_text(stil, "Stil")), app::aktuelle_farben().text);
  EXPECT_EQ(knopf_textfarbe(*oberflaeche::finde_text(stil, "Details")), app::aktuelle_farben().text_leise);
}

TEST_F(Inspektor, DieAbschnitteDesDetailreitersInIhrerReihenfolge) {
  const El e = inspektor(buch_mit({kapitel("kap-01", "## Eins\n\nText.")}), "kap-01");
  const std::string alles = oberflaeche::alle_texte(e.k);
  std::size_t vorher = 0;
  for (const char* titel : {"WORTZIEL", "BEARBEITUNGSSTAND", "TEXT", "QUERVERWEISE (@KAP:)"}) {
    // The line break after the title keeps a longer text that merely begins with the same word
    // from matching. As vorher starts at 0, the first title must also have some text before it.
    const std::size_t stelle = alles.find(std::string(titel) + "\n");
    ASSERT_NE(stelle, std::string::npos) << titel;
    EXPECT_GT(stelle, vorher) << titel;
    vorher = stelle;
  }
}

// A goal of 0 counts as reached, so the bar is full and nothing is divided by zero. The slider
// cannot show 0, since its range begins at 250, and rests at that lower end while the label still
// says 0.
TEST_F(Inspektor, WortzielNullZeigtVolleHundertUndDenReglerBei250) {
  const El e = inspektor(buch_mit({kapitel("kap-01", "## Eins\n\nDrei Wörter hier.", 0)}), "kap-01");
  EXPECT_TRUE(hat_text(e, "/ 0 Wörter"));
  EXPECT_TRUE(hat_text(e, "100 %"));
  const auto regler = oberflaeche::finde_art(e, oberflaeche::Art::Regler);
  ASSERT_TRUE(regler);
  const auto& d = std::get<oberflaeche::ReglerDaten>(regler->knoten().daten);
  EXPECT_EQ(d.wert, 250);
  EXPECT_EQ(d.von, 250);
  EXPECT_EQ(d.bis, 6000);
  EXPECT_EQ(d.schritt, 250);
  EXPECT_EQ(gesendet<n::WortzielSetzen>(oberflaeche::schiebe(*regler, 1750)).ziel, 1750u);
  const auto balken = oberflaeche::finde_art(e, oberflaeche::Art::Fortschritt);
  EXPECT_EQ(std::get<oberflaeche::FortschrittDaten>(balken->knoten().daten).wert, 100);
}

// The loop adds 12344 words, and "##" and "Titel" count too, which makes 12346. Against a goal of
// 4000 that is over 300 %, but the display stops at 100 %.
TEST_F(Inspektor, UeberDemZielVolleHundertUndDieGrossenZahlenGruppiert) {
  std::string text = "## Titel\n\n";
  for (int i = 0; i < 12344; ++i) text += "wort ";
  const El e = inspektor(buch_mit({kapitel("kap-01", text, 4000)}), "kap-01");
  EXPECT_TRUE(hat_text(e, "12" + schmal + "346"));
  EXPECT_TRUE(hat_text(e, "/ 4" + schmal + "000 Wörter"));
  EXPECT_TRUE(hat_text(e, "100 %"));
  EXPECT_TRUE(hat_text(e, "12346"));  // the figures of the text section are never grouped
}

// A step is 250, and the result is kept within 250 to 6000: 1000 becomes 1250 or 750, and 6000
// stays 6000. Goals outside the range are pulled in, so 0 with Down gives 250 and 9000 with Right
// gives 6000. At the ends a message is still sent; a key that is no arrow sends none.
TEST_F(Inspektor, PfeiltastenSchiebenDasWortzielImBereich) {
  struct Fall {
    std::uint64_t ziel;
    int taste;
    std::optional<std::size_t> gesendet;
  };
  for (const Fall& f : {Fall{6000, Qt::Key_Right, 6000}, Fall{6000, Qt::Key_Up, 6000}, Fall{250, Qt::Key_Left, 250},
                        Fall{250, Qt::Key_Down, 250}, Fall{1000, Qt::Key_Up, 1250}, Fall{1000, Qt::Key_Left, 750},
                        Fall{0, Qt::Key_Down, 250}, Fall{9000, Qt::Key_Right, 6000}, Fall{1000, Qt::Key_A, std::nullopt}}) {
    const El e = inspektor(buch_mit({kapitel("kap-01", "## Eins\n", f.ziel)}), "kap-01");
    const auto regler = oberflaeche::finde_art(e, oberflaeche::Art::Regler);
    ASSERT_TRUE(regler);
    // The focus wrapper around the slider takes the keys.
    const auto antwort = app::fokus_taste<Nachricht>(*regler->pfad[regler->pfad.size() - 2], f.taste);
    // Stops the test when only one side has a value, so that reading *f.gesendet below is valid.
    ASSERT_EQ(antwort.has_value(), f.gesendet.has_value()) << f.ziel << " " << f.taste;
    if (antwort) {
      EXPECT_EQ(gesendet<n::WortzielSetzen>(antwort).ziel, *f.gesendet) << f.ziel << " " << f.taste;
    }
  }
}

// The chapter is set to Ueberarbeitet, a state other than the first button's, so the highlight
// must follow the chapter and not a fixed position.
TEST_F(Inspektor, ZustandsknoepfeSendenIhrenZustandUndDerAktuelleIstHervorgehoben) {
  auto k = kapitel("kap-01", "## Eins\n");
  k.status = kern::KapitelStatus::Ueberarbeitet;
  const El e = inspektor(buch_mit({k}), "kap-01");
  const std::pair<const char*, kern::KapitelStatus> knoepfe[] = {{"Entwurf", kern::KapitelStatus::Entwurf},
                                                                  {"In Arbeit", kern::KapitelStatus::InArbeit},
                                                                  {"Überarbeitet", kern::KapitelStatus::Ueberarbeitet},
                                                                  {"Fertig", kern::KapitelStatus::Fertig}};
  for (const auto& [beschriftung, status] : knoepfe) {
    const auto f = oberflaeche::finde_text(e, beschriftung);
    ASSERT_TRUE(f) << beschriftung;
    EXPECT_EQ(gesendet<n::KapitelStatusSetzen>(oberflaeche::druecke(*f)).status, status);
    EXPECT_EQ(knopf_textfarbe(*f), status == k.status ? app::aktuelle_farben().text : app::aktuelle_farben().text_leise);
  }
}

// An indented fence counts as well, which gives 3 in the first case, and "flutter" counts as Dart,
// which gives 2 in the third. With both languages present the row shows both counts; with neither
// it falls back to Rust and 0.
TEST_F(Inspektor, CodeblockZeileJeNachSprachen) {
  struct Fall {
    std::string text, bezeichnung, wert;
  };
  for (const Fall& f : {Fall{"```rust\n```\n```rust\n```\n  ```rust\n```\n", "Rust-Codeblöcke", "3"},
                        Fall{"Nur Text.\n", "Rust-Codeblöcke", "0"},
                        Fall{"```dart\n```\n```flutter\n```\n", "Dart-Codeblöcke", "2"},
                        Fall{"```rust\n```\n```dart\n```\n```dart\n```\n", "Codeblöcke Rust / Dart", "1 / 2"}}) {
    const El e = inspektor(buch_mit({kapitel("kap-01", "## Eins\n\n" + f.text)}), "kap-01");
    const auto bez = oberflaeche::finde_text(e, f.bezeichnung);
    ASSERT_TRUE(bez) << f.bezeichnung;
    // The value stands in the same row as its label.
    const oberflaeche::Knoten& zeile = *bez->pfad[bez->pfad.size() - 2];
    EXPECT_EQ(oberflaeche::knoten_text(zeile.kinder.back()), f.wert) << f.text;
  }
}

// The heading mark counts as a word: "##", "Zwei", "Wörter", "Äpfel", "und", "Birnen." and "Ende"
// make 7. Characters are counted, not bytes, so "ö" and "Ä" are one each; with all spaces, tabs
// and line breaks that gives 45, without them 31. The line holding only two spaces is no
// paragraph, which leaves the heading and two more.
TEST_F(Inspektor, TextzahlenUngruppiert) {
  const El e = inspektor(buch_mit({kapitel("kap-01", "## Zwei Wörter\n\nÄpfel  und\tBirnen.\n\n\n  \n\nEnde")}), "kap-01");
  auto wert = [&](const char* bezeichnung) {
    const auto bez = oberflaeche::finde_text(e, bezeichnung);
    EXPECT_TRUE(bez) << bezeichnung;
    return oberflaeche::knoten_text(bez->pfad[bez->pfad.size() - 2]->kinder.back());
  };
  EXPECT_EQ(wert("Wörter"), "7");
  EXPECT_EQ(wert("Zeichen gesamt"), "45");
  EXPECT_EQ(wert("Ohne Leerzeichen"), "31");
  EXPECT_EQ(wert("Absätze"), "3");
}

TEST_F(Inspektor, QuerverweiseEinmalJeZielUndFehlendeInGefahr) {
  const auto teile = buch_mit({kapitel("kap-01", "## Eins\n\nSiehe @kap:kap-02, dann @kap:weg. Und @kap:kap-02 wieder."),
                               kapitel("kap-02", "## Zwei\n")});
  const El e = inspektor(teile, "kap-01");
  const auto da = oberflaeche::finde_text(e, "→ @kap:kap-02");
  ASSERT_TRUE(da);
  EXPECT_EQ(gesendet<n::VerweisFolgen>(oberflaeche::druecke(*da)).kapitel, "kap-02");
  const auto weg = oberflaeche::finde_text(e, "✗ @kap:weg (Ziel fehlt)");
  ASSERT_TRUE(weg);
  // A missing target is marked by colour and text but stays a button, and pressing it still sends
  // its id.
  EXPECT_EQ(std::get<oberflaeche::TextDaten>(weg->knoten().daten).farbe, app::aktuelle_farben().gefahr);
  EXPECT_EQ(gesendet<n::VerweisFolgen>(oberflaeche::druecke(*weg)).kapitel, "weg");
  const std::string alles = oberflaeche::alle_texte(e.k);
  // The chapter names kap-02 twice; equal first and last positions prove that it is listed once.
  EXPECT_EQ(alles.find("@kap:kap-02"), alles.rfind("@kap:kap-02"));
  // Only references going out of a chapter are listed: kap-01 points to kap-02, yet kap-02 shows
  // none.
  EXPECT_TRUE(hat_text(inspektor(teile, "kap-02"), "Keine Querverweise im Text"));
}

TEST_F(Inspektor, BreiteFolgtDerDarstellung) {
  // The width is not a parameter of details_ansicht but comes from the shared display settings, so
  // it has to be set before the tree is built.
  app::darstellung().inspektor_breite = 480;
  const El e = inspektor(buch_mit({kapitel("kap-01", "## Eins\n")}), "kap-01");
  EXPECT_EQ(e.k.masse.breite, oberflaeche::fest(480));
}

}  // namespace
