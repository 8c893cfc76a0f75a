/*
 * Builds editors through the chained builder and tests them at three depths: the data in the
 * finished element, a whole program with its update step, and a bare widget tree under a plain
 * QWidget. The closures wrap each editor action in a Nachricht; the receiver unwraps it and
 * applies it to the content through schreiben(). An element holds only the address of its content,
 * so the content must still exist whenever the element or its widget is used.
 */
#include "app/editor/feld_bau.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <variant>

#include "gemeinsam/fensterhilfe.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "plattform/oberflaeche/abgleich.hpp"
#include "plattform/oberflaeche/laufzeit.hpp"

namespace editorbau {

struct Bearbeitet {
  texteditor::EditorHandlung h;
};
struct Fokussieren {};
struct Vorschlaege {
  std::string wort;
};
using Nachricht = std::variant<Bearbeitet, Fokussieren, Vorschlaege>;

// Both casts throw if the element is of another kind, so a wrong builder result fails the test.
// The returned reference points into the element, which must therefore be kept in a variable while
// it is read.
const app::EditorFeldDaten& daten_von(const oberflaeche::Element<Nachricht>& e) {
  return std::any_cast<const app::EditorFeldDaten&>(std::get<oberflaeche::EigenesDaten>(e.k.daten).daten);
}

// Being a plain function, it has an address that can be compared with the stored format callback.
app::Textformat ohne_format(app::MarkenArt) { return {}; }

TEST(EditorFeldBau, SetzerErsetzenFelderUndMarkierungMachtDasKapitelfeld) {
  app::EditorInhalt inhalt("Text");
  auto schlicht = app::editor_feld<Nachricht>(inhalt).element();
  const auto& d = daten_von(schlicht);
  EXPECT_EQ(d.inhalt, &inhalt);
  EXPECT_FALSE(d.bei_aenderung) << "read-only until an action closure is set";
  EXPECT_FALSE(d.markierer_einstellungen);
  EXPECT_TRUE(schlicht.k.id.empty());
  EXPECT_EQ(schlicht.k.masse.hoehe, oberflaeche::fuellen());

  app::MarkiererEinstellungen e;
  e.stand = 7;
  // The order matters for the font check: schrift() follows schriftgroesse(17) and brings its own
  // size, yet the 17 pixels must survive.
  auto kapitel = app::editor_feld<Nachricht>(inhalt)
                     .id("kapitel-editor")
                     .platzhalter("Hier beginnt dein Kapitel. Schreib einfach los …")
                     .schriftgroesse(17)
                     .schrift(QFont("DejaVu Sans"))
                     .zeilenhoehe(1.55f)
                     .hoehe(oberflaeche::fest(110))
                     .bei_aenderung([](const texteditor::EditorHandlung& h) { return Bearbeitet{h}; })
                     .bei_rechtsklick([](const app::Rechtsklick& r) { return std::optional<Nachricht>(Vorschlaege{r.wort}); })
                     .mit_hinweistext([](std::size_t, std::string_view w, bool, std::size_t) { return std::string(w); })
                     .mit_markierung(e, ohne_format)
                     .element();
  const auto& k = daten_von(kapitel);
  EXPECT_EQ(kapitel.k.id, "kapitel-editor");
  EXPECT_EQ(kapitel.k.masse.hoehe, oberflaeche::fest(110));
  EXPECT_EQ(k.schrift.pixelSize(), 17) << "a later font keeps the size";
  EXPECT_EQ(k.zeilenhoehe, 1.55f);
  ASSERT_TRUE(k.markierer_einstellungen);
  EXPECT_EQ(k.markierer_einstellungen->stand, 7u);
  EXPECT_EQ(k.format, &ohne_format);
  // std::any matches only the exact stored type, so this cast also pins down that the builder
  // converts the closure's Bearbeitet to the whole Nachricht before erasing its type.
  const auto n = std::any_cast<Nachricht>(k.bei_aenderung(texteditor::handlung::AllesWaehlen{}));
  EXPECT_TRUE(std::holds_alternative<Bearbeitet>(n));
  const auto rechts = k.bei_rechtsklick(app::Rechtsklick{.wort = "Fehlr"});
  ASSERT_TRUE(rechts);
  EXPECT_EQ(std::get<Vorschlaege>(std::any_cast<Nachricht>(*rechts)).wort, "Fehlr");
  EXPECT_EQ(k.hinweis(0, "Wort", false, 0), "Wort");
}

using testhilfe::warten_bis;

struct Zustand {
  // Shared ownership keeps the content at one address when the state is copied or moved, as the
  // editor's data points to it.
  std::shared_ptr<app::EditorInhalt> inhalt = std::make_shared<app::EditorInhalt>("Erste Zeile");
  int aktionen = 0;
};

// The update step focuses the chapter editor by its widget id; the keyboard then types into it.
TEST(EditorFeldBau, FokusUeberDieKennungErreichtDenEditor) {
  testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false);
  oberflaeche::Programm<Zustand, Nachricht> p;
  p.boot = [] { return std::pair{Zustand{}, oberflaeche::Aufgabe<Nachricht>::keine()}; };
  p.aktualisieren = [](Zustand& z, Nachricht n) {
    // The step only returns a task naming the widget, so the focus arrives after the update; the
    // test has to wait for it.
    if (std::holds_alternative<Fokussieren>(n)) return oberflaeche::Aufgabe<Nachricht>::fokus("kapitel-editor");
    if (auto* b = std::get_if<Bearbeitet>(&n)) {
      texteditor::anwenden(*z.inhalt->schreiben(), b->h);
      ++z.aktionen;
    }
    return oberflaeche::Aufgabe<Nachricht>::keine();
  };
  p.ansicht = [](const Zustand& z) {
    return app::editor_feld<Nachricht>(*z.inhalt)
        .id("kapitel-editor")
        .bei_aenderung([](const texteditor::EditorHandlung& h) { return Bearbeitet{h}; })
        .element();
  };
  p.fenstergroesse = {500, 300};
  oberflaeche::Laufzeit<Zustand, Nachricht> l(p);
  l.fenster().show();
  l.fenster().activateWindow();
  // Activation is only a request to the window system, and a widget has keyboard focus only in an
  // active window.
  ASSERT_TRUE(warten_bis([&] { return l.fenster().isActiveWindow(); }));
  auto* feld = dynamic_cast<app::EditorFeld*>(l.baum().finde("kapitel-editor"));
  ASSERT_NE(feld, nullptr);
  EXPECT_FALSE(feld->fokus());

  l.senden(Fokussieren{});
  ASSERT_TRUE(warten_bis([&] { return feld->fokus().has_value(); }));
  EXPECT_TRUE(feld->hasFocus());
  ASSERT_TRUE(feld->eingabe_vorschau()) << "the input method opened with the focus";
  EXPECT_TRUE(feld->eingabe_vorschau()->text.empty());

  // The caret starts at the beginning, so without Ctrl+End the text would become "xErste Zeile".
  // The move is an action too, hence the wait for two.
  QKeyEvent taste(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
  QApplication::sendEvent(QApplication::focusWidget(), &taste);
  QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  QApplication::sendEvent(QApplication::focusWidget(), &x);
  ASSERT_TRUE(warten_bis([&] { return l.zustand().aktionen == 2; }));
  EXPECT_EQ(app::editor_text(*l.zustand().inhalt), "Erste Zeilex");
}

// With a shrinking height the editor is as tall as its text and its padding, within its bounds.
TEST(EditorFeldBau, SchrumpfendeHoeheFolgtDemText) {
  testhilfe::qt_anwendung();
  QWidget traeger;
  traeger.resize(400, 600);
  auto* baum = new oberflaeche::Baum(&traeger);
  app::EditorInhalt inhalt("eins");
  const auto ansicht = [&](float hoechstens) {
    QFont schrift("DejaVu Sans");
    schrift.setPixelSize(10);
    return app::editor_feld<Nachricht>(inhalt)
        .schrift(schrift)
        .zeilenhoehe_px(20)
        .innenabstand(QMarginsF(5, 5, 5, 5))
        .hoehe(oberflaeche::schrumpfen())
        .max_hoehe(hoechstens)
        .element()
        .k;
  };
  baum->anwenden(ansicht(1000));
  auto* feld = dynamic_cast<app::EditorFeld*>(baum->wurzel());
  ASSERT_NE(feld, nullptr);
  // One line of 20 px plus 5 px of padding above and below gives 30.
  EXPECT_EQ(feld->heightForWidth(400), 30);
  inhalt = app::EditorInhalt("eins\nzwei\ndrei");
  // Three lines give 3 * 20 + 10 = 70. No anwenden() comes in between, so the height follows the
  // current content and not the last build.
  EXPECT_EQ(feld->heightForWidth(400), 70);
  baum->anwenden(ansicht(50));
  // The text still needs 70, but the bound wins, and it includes the padding. Using feld again
  // relies on the tree updating the existing widget instead of replacing it.
  EXPECT_EQ(feld->heightForWidth(400), 50);
}

// A left press outside the editor takes its focus away, also on a spot that takes no focus.
TEST(EditorFeldBau, KlickDanebenNimmtDenFokus) {
  testhilfe::qt_anwendung();
  QWidget traeger;
  traeger.resize(400, 300);
  auto* baum = new oberflaeche::Baum(&traeger);
  app::EditorInhalt inhalt("Text");
  // Stands in for the update step. std::get would throw on another message, but this editor has no
  // closure that produces one.
  baum->umgebung().senden = [&](std::any n) {
    texteditor::anwenden(*inhalt.schreiben(), std::get<Bearbeitet>(std::any_cast<Nachricht>(n)).h);
  };
  using B = oberflaeche::Bausteine<Nachricht>;
  // The editor takes the upper 100 px and the spacer the 150 px below, so the press at y = 20 hits
  // the editor and the one at y = 200 the spacer.
  baum->anwenden(B::spalte({app::editor_feld<Nachricht>(inhalt)
                                .hoehe(oberflaeche::fest(100))
                                .bei_aenderung([](const texteditor::EditorHandlung& h) { return Bearbeitet{h}; })
                                .element(),
                            B::platz().hoehe(oberflaeche::fest(150))})
                     .k);
  traeger.show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  auto* feld = dynamic_cast<app::EditorFeld*>(baum->wurzel()->kinder().at(0));
  ASSERT_NE(feld, nullptr);
  const auto druecken = [&](QPoint p) {
    testhilfe::klicken_oben(traeger, p);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  };
  druecken({20, 20});
  ASSERT_TRUE(feld->fokus());
  druecken({20, 200});
  EXPECT_FALSE(feld->fokus());
}

}  // namespace editorbau
