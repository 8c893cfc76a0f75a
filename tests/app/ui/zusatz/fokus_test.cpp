/*
 * Checks keyboard focus for wrapped elements on three levels: the plain step functions, the
 * element tree without a window, and live widgets with real focus. The tree tests hand a key to
 * fokus_taste and compare the message it returns. The window tests share one tree built in SetUp,
 * send keys and clicks into it and read the resulting messages from gesendet, in order of arrival.
 * The message types compare by value, so an expected message can be written down directly.
 */
#include "app/ui/zusatz/fokus.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <string>
#include <variant>

#include "gemeinsam/fensterhilfe.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "app/design/design.hpp"
#include "plattform/oberflaeche/abgleich.hpp"
#include "plattform/oberflaeche/zeichnen.hpp"
#include "plattform/oberflaeche/steuerung.hpp"

namespace fokusprobe {

struct Geklickt {
  bool operator==(const Geklickt&) const = default;
};
struct Gewaehlt {
  std::string name;
  bool operator==(const Gewaehlt&) const = default;
};
struct Wert {
  double w;
  bool operator==(const Wert&) const = default;
};
struct Getippt {
  std::string text;
  bool operator==(const Getippt&) const = default;
};
using Nachricht = std::variant<Geklickt, Gewaehlt, Wert, Getippt>;
OBERFLAECHE_BAUSTEINE(Nachricht)

const std::vector<std::string> farben{"rot", "gruen", "blau"};

// The list and its wrapper get the same names and the same choice, because the wrapper's key steps
// are computed from the values passed to it. The choice may be a name outside farben, which the
// tests use for a stale selection.
El farbliste(std::optional<std::string> gewaehlt) {
  return app::fokus_auswahl(auswahl(farben, gewaehlt, [](std::string s) { return Gewaehlt{std::move(s)}; }), farben,
                            gewaehlt);
}

TEST(Fokusschritte, AuswahlBleibtAnDenEndenUndBeginntOhneWahlVorn) {
  struct Fall {
    int taste;
    std::optional<std::size_t> aktuell;
    std::optional<std::size_t> erwartet;
  };
  // With three entries, Down from 2 stays at 2, so an end still gives an index. No choice counts
  // as index 0, as does 7, which lies past the end: Down gives 1 for both. An empty result means
  // that the key is no step at all.
  const Fall faelle[] = {
      {Qt::Key_Down, 2, 2},           {Qt::Key_Right, 0, 1},    {Qt::Key_Up, 0, 0},
      {Qt::Key_Left, 2, 1},           {Qt::Key_Down, std::nullopt, 1}, {Qt::Key_Up, std::nullopt, 0},
      {Qt::Key_Down, 7, 1},           {Qt::Key_Return, 1, std::nullopt}, {Qt::Key_PageDown, 1, std::nullopt},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(app::auswahl_schritt(f.taste, 3, f.aktuell), f.erwartet) << f.taste << " von " << f.aktuell.value_or(99);
  // An empty list has no valid index, so even an arrow key gives nothing.
  EXPECT_EQ(app::auswahl_schritt(Qt::Key_Down, 0, std::nullopt), std::nullopt);
}

TEST(Fokusschritte, ReglerBleibtZwischenMinimumUndMaximum) {
  struct Fall {
    int taste;
    std::uint32_t wert, schritt, minimum, maximum;
    std::optional<std::uint32_t> erwartet;
  };
  // Results are held within the bounds, also when the start lies outside: Left from 100 with
  // minimum 250 gives 250. The row with 4294967295 guards against wrapping, since adding 5 in 32
  // bits would give 4 instead of the maximum.
  const Fall faelle[] = {
      {Qt::Key_Right, 5000, 250, 250, 5000, 5000}, {Qt::Key_Left, 250, 250, 250, 5000, 250},
      {Qt::Key_Left, 100, 250, 250, 5000, 250},    {Qt::Key_Down, 17, 1, 12, 26, 16},
      {Qt::Key_Up, 17, 1, 12, 26, 18},             {Qt::Key_Up, 4294967295u, 5, 0, 4294967295u, 4294967295u},
      {Qt::Key_Space, 17, 1, 12, 26, std::nullopt},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(app::regler_schritt(f.taste, f.wert, f.schritt, f.minimum, f.maximum), f.erwartet) << f.wert;
}

TEST(Fokusbaum, PfeiltastenSendenDieNachrichtDerMaus) {
  // At the end of the list the key still sends the current entry again, rather than nothing.
  EXPECT_EQ(app::fokus_taste<Nachricht>(farbliste("blau").k, Qt::Key_Down), Nachricht(Gewaehlt{"blau"}));
  EXPECT_EQ(app::fokus_taste<Nachricht>(farbliste("gruen").k, Qt::Key_Up), Nachricht(Gewaehlt{"rot"}));
  // "lila" is not in farben, so the step counts as one without a choice and lands on index 1,
  // "gruen".
  EXPECT_EQ(app::fokus_taste<Nachricht>(farbliste("lila").k, Qt::Key_Down), Nachricht(Gewaehlt{"gruen"}));
  EXPECT_EQ(app::fokus_taste<Nachricht>(farbliste("lila").k, Qt::Key_Return), std::nullopt);

  // The value 100 starts below the minimum of 250. Left is held at 250, while Right gives 100 +
  // 250 = 350, so the step counts from the real value and not from the raised one.
  const auto regler_el =
      app::fokus_regler(regler(250, 5000, 100, [](double w) { return Wert{w}; }).schritt(250), 100, 250, 250, 5000);
  EXPECT_EQ(app::fokus_taste<Nachricht>(regler_el.k, Qt::Key_Left), Nachricht(Wert{250}));
  EXPECT_EQ(app::fokus_taste<Nachricht>(regler_el.k, Qt::Key_Right), Nachricht(Wert{350}));

  const auto knopf_el = app::fokus_knopf(knopf(text("Los")).bei_druck(Geklickt{}));
  ASSERT_NE(app::fokus_daten(knopf_el.k), nullptr);
  EXPECT_TRUE(app::fokus_daten(knopf_el.k)->klick);
  EXPECT_FALSE(app::fokus_daten(knopf_el.k)->bei_taste);
  EXPECT_FALSE(app::fokus_daten(farbliste("rot").k)->klick);
}

// The window under the widgets: it keeps the keys that none of them took, as the runtime's
// window does.
class Traeger : public QWidget {
 public:
  std::vector<std::pair<int, quint32>> tasten;  // key and physical key

 protected:
  void keyPressEvent(QKeyEvent* e) override { tasten.emplace_back(e->key(), e->nativeScanCode()); }
};

// A real window on the virtual display: a text input, a wrapped button, a wrapped pick list.
class FokusFenster : public ::testing::Test {
 protected:
  void SetUp() override {
    anwendung.setQuitOnLastWindowClosed(false);
    traeger.resize(400, 300);
    baum = new oberflaeche::Baum(&traeger);
    // any_cast throws if the tree sends anything other than a Nachricht, so a message of the wrong
    // type cannot pass unnoticed.
    baum->umgebung().senden = [&](std::any n) { gesendet.push_back(std::any_cast<Nachricht>(n)); };
    // The order of these children matters: SetUp picks them out by index below. The tree is
    // applied once only, so the list's choice stays "rot" whatever messages are sent.
    baum->anwenden(spalte({textfeld("", "").bei_eingabe([](std::string s) { return Getippt{std::move(s)}; }).id("feld"),
                           app::fokus_knopf(knopf(text("Los")).bei_druck(Geklickt{}).breite(fest(100))),
                           farbliste("rot").breite(fest(150)), platz().hoehe(fest(150))})
                       .k);
    traeger.show();
    traeger.activateWindow();
    // Focus goes only to widgets of the active window; on a loaded machine the X server may
    // take a while to hand it over.
    ASSERT_TRUE(testhilfe::warten_bis([&] { return traeger.isActiveWindow(); }));
    verarbeiten();
    const auto kinder = baum->wurzel()->kinder();
    feld = kinder[0];
    knopf_huelle = dynamic_cast<app::Fokussierbar*>(kinder[1]);
    listen_huelle = dynamic_cast<app::Fokussierbar*>(kinder[2]);
    ASSERT_TRUE(knopf_huelle && listen_huelle);
  }
  void verarbeiten() {
    // Several rounds, because handling one event can post further ones.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // The target is looked up anew on each call, so after a Tab the next key goes to the newly
  // focused widget. A failed assertion here leaves only this helper, not the calling test.
  void taste(int key) {
    QWidget* ziel = QApplication::focusWidget();
    ASSERT_NE(ziel, nullptr);
    QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(ziel, &druck);
    verarbeiten();
  }
  void druecken(QPoint p) {
    testhilfe::klicken_oben(traeger, p);
    verarbeiten();
  }

  // Must stay declared before traeger: members are built in this order, and a QWidget needs a
  // QApplication.
  QApplication& anwendung = testhilfe::qt_anwendung();
  Traeger traeger;
  oberflaeche::Baum* baum = nullptr;
  std::vector<Nachricht> gesendet;
  QWidget* feld = nullptr;
  app::Fokussierbar* knopf_huelle = nullptr;
  app::Fokussierbar* listen_huelle = nullptr;
};

TEST_F(FokusFenster, TabFuehrtVomTextfeldZuDenHuellenUndEnterDruecktEinmal) {
  feld->setFocus(Qt::OtherFocusReason);
  verarbeiten();
  taste(Qt::Key_Tab);
  ASSERT_TRUE(knopf_huelle->fokussiert());
  EXPECT_FALSE(knopf_huelle->kinder().front()->hasFocus()) << "the button is no second focus stop";

  // Moves the pointer to the far corner of the 400 by 300 window, so that the press by Enter
  // cannot depend on the pointer lying over the button.
  QCursor::setPos(traeger.mapToGlobal(QPoint(390, 290)));
  taste(Qt::Key_Return);
  // Comparing the whole list also catches a second message from the same key press.
  EXPECT_EQ(gesendet, std::vector<Nachricht>{Geklickt{}});
  taste(Qt::Key_A);
  EXPECT_EQ(gesendet.size(), 1u) << "other keys go to the button, which ignores them";

  taste(Qt::Key_Tab);
  ASSERT_TRUE(listen_huelle->fokussiert());
  EXPECT_FALSE(knopf_huelle->fokussiert());
  taste(Qt::Key_Down);
  ASSERT_EQ(gesendet.size(), 2u);
  EXPECT_EQ(gesendet.back(), Nachricht(Gewaehlt{"gruen"}));

  auto* liste = dynamic_cast<oberflaeche::Auswahl*>(listen_huelle->kinder().front());
  ASSERT_NE(liste, nullptr);
  taste(Qt::Key_Return);
  EXPECT_TRUE(liste->offen()) << "Enter on a pick list opens the pick list itself";
  liste->schliessen();
}

// A key that neither the wrapper nor its child takes goes on to the window, with its physical
// key: the window's shortcut lookup reads the key's place on the keyboard.
TEST_F(FokusFenster, UngenommeneTasteKommtMitIhrerPhysischenTasteBeimFensterAn) {
  knopf_huelle->setFocus(Qt::OtherFocusReason);
  verarbeiten();
  ASSERT_TRUE(knopf_huelle->fokussiert());
  // Built by hand because taste() sends keys without a scan code; 71 is the one expected to
  // arrive.
  QKeyEvent druck(QEvent::KeyPress, Qt::Key_F5, Qt::ControlModifier, 71, 0, 0);
  QApplication::sendEvent(knopf_huelle, &druck);
  verarbeiten();
  EXPECT_EQ(traeger.tasten, (std::vector<std::pair<int, quint32>>{{Qt::Key_F5, 71}}));
  EXPECT_TRUE(gesendet.empty());
}

TEST_F(FokusFenster, KlickInnenFokussiertKlickAussenNimmtDenRahmen) {
  const QPoint knopfmitte = knopf_huelle->geometry().center();
  druecken(knopfmitte);
  EXPECT_TRUE(knopf_huelle->fokussiert());
  EXPECT_EQ(gesendet, std::vector<Nachricht>{Geklickt{}}) << "the click also reaches the button";

  // Renders the wrapper anew on each call and reads one pixel just inside its left edge at half
  // height, so the same lambda serves before and after the focus change.
  const auto randfarbe = [&] {
    const QImage bild = knopf_huelle->grab().toImage();
    return bild.pixelColor(1, bild.height() / 2);
  };
  const QColor akzent = oberflaeche::qfarbe(app::aktuelle_farben().akzent);
  EXPECT_EQ(randfarbe().name(), akzent.name()) << "the focus frame lies on the wrapper's edge";

  // This point lies to the right of both the 100 wide button and the 150 wide list, so the click
  // takes the focus away without sending a message.
  druecken({300, 250});
  EXPECT_FALSE(knopf_huelle->fokussiert());
  EXPECT_EQ(gesendet.size(), 1u);
  EXPECT_NE(randfarbe().name(), akzent.name());
}

}  // namespace fokusprobe
