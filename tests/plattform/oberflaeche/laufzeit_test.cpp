// The runtime in a real window on the virtual display: presses become messages, messages from
// other threads arrive in order on the window thread, tasks and subscriptions work.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QWindow>
#include <thread>

#include "gemeinsam/fensterhilfe.hpp"
#include "gemeinsam/qt_anwendung.hpp"
#include "plattform/oberflaeche/eingaben.hpp"
#include "plattform/oberflaeche/laufzeit.hpp"
#include "plattform/oberflaeche/rollbereich.hpp"
#include "test_nachricht.hpp"

using namespace probe;
using oberflaeche::Abo;
using oberflaeche::Aufgabe;

namespace {

using testhilfe::klicken;
using testhilfe::warten_bis;

// Serves as model and as log. Entry i of faeden is the thread that handled entry i of erhalten.
// The mit_ flags are read by the subscriptions in programm, so a test sets them before it builds
// the runtime.
struct Zustand {
    std::vector<Nachricht> erhalten;
    std::vector<std::thread::id> faeden;
    int zahl = 0;
    std::string suchtext;
    bool mit_schliessanfrage = false;
    bool mit_takt = false;
    bool mit_tasten = false;
    bool mit_maus = false;
    // Lets a test choose the task that answers a message; left empty, no message starts a task.
    std::function<Aufgabe<Nachricht>(const Nachricht&)> aufgabe_fuer;
};

// "B", "los B", or the modifiers held ("Umschalter strg umschalt") for a change of them.
std::string tastenbild(const oberflaeche::Tastendruck& t) {
    using Art = oberflaeche::Tastendruck::Art;
    // The modifiers are appended in a fixed order, so the same set held gives the same string
    // whatever order the keys went down in. With none held the result is just "Umschalter".
    if (t.art == Art::Umschalter)
        return std::string("Umschalter") + (t.strg ? " strg" : "") + (t.alt ? " alt" : "") +
               (t.umschalt ? " umschalt" : "") + (t.meta ? " meta" : "");
    const std::string name = t.taste == Qt::Key_Escape ? "Esc" : QKeySequence(t.taste).toString().toStdString();
    return t.art == Art::Losgelassen ? "los " + name : name;
}

using Programm = oberflaeche::Programm<Zustand, Nachricht>;

// The counter runs on across the tests of one process and is not reset, so a test has to compare
// it with an earlier reading.
int ansichten = 0;  // views built so far
using Laufzeit = oberflaeche::Laufzeit<Zustand, Nachricht>;

// Builds the program shared by the tests: a counting button, a search field and a scroll area,
// with the given state as its start. Behaviour that differs between tests comes in through that
// state.
Programm programm(Zustand start) {
    Programm p;
    p.boot = [start] { return std::pair{start, Aufgabe<Nachricht>::keine()}; };
    // Logs each message and its thread, and applies Zahl and Tippen to the state. The message is
    // copied into the log, not moved, because aufgabe_fuer still reads it afterwards. Since Zahl
    // sets the count, a tick's Zahl{-1} also shows up in the title and on the button.
    p.aktualisieren = [](Zustand& z, Nachricht n) {
        z.faeden.push_back(std::this_thread::get_id());
        if (auto* zahl = std::get_if<Zahl>(&n)) z.zahl = zahl->n;
        if (auto* t = std::get_if<Tippen>(&n)) z.suchtext = t->text;
        z.erhalten.push_back(n);
        return z.aufgabe_fuer ? z.aufgabe_fuer(n) : Aufgabe<Nachricht>::keine();
    };
    p.ansicht = [](const Zustand& z) {
        ++ansichten;
        std::vector<El> zeilen;
        // A hundred lines do not fit into the 200 high scroll area below, which gives the snapping
        // test something to scroll.
        for (int i = 0; i < 100; ++i) zeilen.push_back(text("Zeile " + std::to_string(i)));
        return spalte({
            knopf(text("Zählen " + std::to_string(z.zahl))).bei_druck(Zahl{z.zahl + 1}),
            textfeld("Suchen", z.suchtext).id("suchfeld").bei_eingabe([](std::string s) { return Tippen{s}; }),
            rollbereich(spalte(std::move(zeilen))).id("text-vorschau").hoehe(fest(200)),
        });
    };
    p.titel = [](const Zustand& z) { return "Zandorel – " + std::to_string(z.zahl); };
    // The subscriptions are derived from the state, and with no flag set the list is empty.
    p.abos = [](const Zustand& z) {
        std::vector<Abo<Nachricht>> abos;
        if (z.mit_schliessanfrage) abos.push_back(Abo<Nachricht>::schliessanfrage(Speichern{}));
        if (z.mit_takt) abos.push_back(Abo<Nachricht>::takt("puls", std::chrono::milliseconds(20), Zahl{-1}));
        // Every key event as a message; the window claims B before any widget.
        if (z.mit_tasten)
            abos.push_back(Abo<Nachricht>::tasten(
                [](const oberflaeche::Tastendruck& t) -> std::optional<Nachricht> { return Taste{tastenbild(t)}; },
                [](const oberflaeche::Tastendruck& t) { return t.taste == Qt::Key_B; }));
        if (z.mit_maus) {
            abos.push_back(Abo<Nachricht>::mausbewegung([](oberflaeche::Punkt p) { return Punkt{p.x, p.y}; }));
            abos.push_back(Abo<Nachricht>::mausloslassen([](oberflaeche::Punkt) { return Speichern{}; }));
            // Packs both sizes into one number: 500 by 300 becomes 5000300. The sum is formed in
            // float, which holds whole numbers exactly up to 16777216, so widths above about 1677
            // could come out rounded.
            abos.push_back(Abo<Nachricht>::fenstergroesse([](float w, float h) { return Zahl{static_cast<int>(w * 10000 + h)}; }));
        }
        return abos;
    };
    p.fenstergroesse = {640, 480};
    return p;
}

// Runs the event loop until bedingung holds or two seconds passed.
bool sichtbar(QWidget& w) {
    // The handle is tested before it is used, as a widget has none until its native window exists.
    // Waiting for exposure goes further than isVisible, which can be true before the window system
    // shows anything.
    return warten_bis([&] { return w.isVisible() && w.windowHandle() && w.windowHandle()->isExposed(); });
}

// Sends a press and then its release. sendEvent delivers at once and does not take ownership, so
// both events can live on the stack. The target decides the route: a widget gets the key directly,
// a window passes it through its own key handling first.
void taste(QObject* ziel, int key, const QString& text = {}, Qt::KeyboardModifiers umschalter = {}) {
    QKeyEvent druck(QEvent::KeyPress, key, umschalter, text);
    QKeyEvent los(QEvent::KeyRelease, key, umschalter, text);
    QApplication::sendEvent(ziel, &druck);
    QApplication::sendEvent(ziel, &los);
}

class Laufzeittest : public ::testing::Test {
protected:
    // Qt by default quits the application when the last window closes, which would disturb tests
    // that follow in the same process.
    void SetUp() override { testhilfe::qt_anwendung().setQuitOnLastWindowClosed(false); }
};

}  // namespace

TEST_F(Laufzeittest, KnopfdruckWirdNachrichtUndDieAnsichtFolgt) {
    Laufzeit l(programm({}));
    ASSERT_TRUE(sichtbar(l.fenster()));
    EXPECT_EQ(l.fenster().windowTitle(), "Zandorel – 0");
    // Kept as a plain pointer so that it can be compared after the rebuild.
    auto* knopf_w = l.baum().wurzel()->kinder().at(0);
    klicken(knopf_w, QPoint(5, 5));
    // The button carries the current count plus one, so the first press sends Zahl{1}. The title
    // is checked right after this wait without another one, so it has to follow the state within
    // the same run of the event loop.
    ASSERT_TRUE(warten_bis([&] { return l.zustand().zahl == 1; }));
    EXPECT_EQ(l.fenster().windowTitle(), "Zandorel – 1");
    EXPECT_EQ(l.baum().wurzel()->kinder().at(0), knopf_w);  // the same widget, updated in place
}

TEST_F(Laufzeittest, NachrichtenAndererFaedenKommenGeordnetImFensterfadenAn) {
    Laufzeit l(programm({}));
    std::vector<std::thread> faeden;
    for (int f = 0; f < 4; ++f)
        faeden.emplace_back([&l, f] {
            // The number holds both sender and position: 2007 is the eighth message of thread 2.
            // This works as long as a thread sends fewer than 1000 messages.
            for (int i = 0; i < 250; ++i) l.senden(Zahl{f * 1000 + i});
        });
    // The window thread blocks here and runs no event loop, so senden must return without waiting
    // for its message to be handled; otherwise this join would hang.
    for (auto& f : faeden) f.join();
    ASSERT_TRUE(warten_bis([&] { return l.zustand().erhalten.size() == 1000; }));
    // Starts at -1 so that position 0 passes the strict comparison. The threads may mix freely;
    // strictly rising positions together with the total of 1000 also rule out lost or doubled
    // messages.
    std::vector<int> letzte(4, -1);
    for (const auto& n : l.zustand().erhalten) {
        const int z = std::get<Zahl>(n).n;
        EXPECT_GT(z % 1000, letzte[z / 1000]);  // each thread's messages in the order it sent them
        letzte[z / 1000] = z % 1000;
    }
    for (const auto& id : l.zustand().faeden) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(Laufzeittest, EinmaligeArbeitUndStromLiefernIhreNachrichten) {
    Zustand z;
    z.aufgabe_fuer = [](const Nachricht& n) {
        // Only Speichern starts work. The results arrive as Zahl and Tippen and pass through this
        // function too, so answering them with the same batch would never end.
        if (std::holds_alternative<Speichern>(n))
            return Aufgabe<Nachricht>::stapel({
                Aufgabe<Nachricht>::einmal([] { return 41; }, [](int x) { return Zahl{x + 1}; }),
                Aufgabe<Nachricht>::strom(2, [](oberflaeche::Kanal<Nachricht>& k) {
                    for (int i = 0; i < 10; ++i) k.senden(Tippen{std::to_string(i)});
                }),
            });
        return Aufgabe<Nachricht>::keine();
    };
    Laufzeit l(programm(z));
    l.senden(Speichern{});
    // Twelve are one Speichern, one Zahl from the single job and ten Tippen from the stream.
    ASSERT_TRUE(warten_bis([&] { return l.zustand().erhalten.size() == 12; }));
    std::vector<std::string> strom;
    // The single job's result may land anywhere among the stream's messages, so only the stream's
    // own are compared for order.
    for (const auto& n : l.zustand().erhalten)
        if (auto* t = std::get_if<Tippen>(&n)) strom.push_back(t->text);
    EXPECT_EQ(strom, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(l.zustand().zahl, 42);
}

TEST_F(Laufzeittest, FokusEinrastenUndZwischenablageNachId) {
    Zustand z;
    z.aufgabe_fuer = [](const Nachricht& n) {
        if (std::holds_alternative<Speichern>(n))
            return Aufgabe<Nachricht>::stapel({Aufgabe<Nachricht>::fokus("suchfeld"),
                                               Aufgabe<Nachricht>::einrasten("text-vorschau", 1.0f),
                                               Aufgabe<Nachricht>::zwischenablage("kopiert")});
        return Aufgabe<Nachricht>::keine();
    };
    Laufzeit l(programm(z));
    // A widget has the keyboard focus only while its window is active, so the window is activated
    // before the focus task is sent.
    l.fenster().activateWindow();
    ASSERT_TRUE(sichtbar(l.fenster()));
    warten_bis([&] { return l.fenster().isActiveWindow(); });
    l.senden(Speichern{});
    // Looked up before the event loop handles the message, and used until the end of the test, so
    // the rebuilds must keep these widgets. The casts give null if the id belongs to another kind
    // of widget.
    auto* feld = dynamic_cast<oberflaeche::Textfeld*>(l.baum().finde("suchfeld"));
    auto* roll = dynamic_cast<oberflaeche::Rollbereich*>(l.baum().finde("text-vorschau"));
    ASSERT_TRUE(feld && roll);
    // Only the focus is waited for. Scrolling and clipboard stand in the same batch and are
    // checked directly, so they must be done when this wait ends.
    ASSERT_TRUE(warten_bis([&] { return feld->feld()->hasFocus(); }));
    const auto* balken = roll->flaeche()->verticalScrollBar();
    EXPECT_GT(balken->maximum(), 0);
    // The position 1.0 means the very end of the scroll range.
    EXPECT_EQ(balken->value(), balken->maximum());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kopiert");

    // Typing reaches the input's closure as a message; the input keeps its cursor.
    for (const char* c : {"W", "a", "l"}) taste(feld->feld(), 0, c);
    // Each key reports the whole content, so "W", "Wa" and "Wal" arrive one after the other and
    // the last one counts. The check for empty comes first because back() needs at least one
    // element.
    ASSERT_TRUE(warten_bis([&] { return !l.zustand().erhalten.empty() && l.zustand().erhalten.back() == Nachricht(Tippen{"Wal"}); }));
    EXPECT_EQ(feld->feld()->cursorPosition(), 3);
    EXPECT_EQ(feld->feld()->text(), "Wal");
}

TEST_F(Laufzeittest, SchliessanfrageWirdNachrichtUndDasFensterBleibt) {
    Zustand z;
    z.mit_schliessanfrage = true;
    // The window closes only in answer to a Zahl. The close request arrives as Speichern and gets
    // no task, which is why the window is still visible below.
    z.aufgabe_fuer = [](const Nachricht& n) {
        if (std::holds_alternative<Zahl>(n)) return Aufgabe<Nachricht>::fenster_schliessen();
        return Aufgabe<Nachricht>::keine();
    };
    Laufzeit l(programm(z));
    ASSERT_TRUE(sichtbar(l.fenster()));
    l.fenster().close();
    ASSERT_TRUE(warten_bis([&] { return !l.zustand().erhalten.empty(); }));
    EXPECT_EQ(l.zustand().erhalten.front(), Nachricht(Speichern{}));
    EXPECT_TRUE(l.fenster().isVisible());
    l.senden(Zahl{1});  // the update step answers with the close task
    EXPECT_TRUE(warten_bis([&] { return !l.fenster().isVisible(); }));
}

TEST_F(Laufzeittest, TaktUndTastenAbos) {
    Zustand z;
    z.mit_takt = true;
    z.mit_tasten = true;
    Laufzeit l(programm(z));
    l.fenster().activateWindow();
    ASSERT_TRUE(sichtbar(l.fenster()));
    warten_bis([&] { return l.fenster().isActiveWindow(); });
    // Ticks go on while the loop runs, so their exact number depends on timing and only a lower
    // bound is checked.
    EXPECT_TRUE(warten_bis([&] {
        return std::count(l.zustand().erhalten.begin(), l.zustand().erhalten.end(), Nachricht(Zahl{-1})) >= 3;
    }));
    // Press and release give two different messages, "Esc" and "los Esc", so the press is counted
    // exactly once.
    taste(l.fenster().windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(warten_bis([&] {
        return std::count(l.zustand().erhalten.begin(), l.zustand().erhalten.end(), Nachricht(Taste{"Esc"})) == 1;
    }));
}

// With a text input in focus: what it takes stays with it, what it leaves reaches the
// subscription; a press the window claims never reaches the input; releases and changes of the
// modifiers are reported as they come.
TEST_F(Laufzeittest, TastenErstZumFokussiertenFeldUndWasEsLaesstZumFenster) {
    Zustand z;
    z.mit_tasten = true;
    Laufzeit l(programm(z));
    ASSERT_TRUE(sichtbar(l.fenster()));
    auto* feld = dynamic_cast<oberflaeche::Textfeld*>(l.baum().finde("suchfeld"));
    ASSERT_NE(feld, nullptr);
    feld->feld()->setFocus();
    // The keys go to the window and not to the field, so that the window's claim and the passing
    // on to the focused widget both take part.
    auto* fenster = l.fenster().windowHandle();
    taste(fenster, Qt::Key_A, "a");
    taste(fenster, Qt::Key_B, "b");
    taste(fenster, Qt::Key_Escape);
    // The press of Shift carries no modifier and its release below still carries Shift. The
    // expected messages show the state after each event, so the runtime has to work the key itself
    // into the modifiers it reports.
    QKeyEvent umschalt(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(fenster, &umschalt);
    taste(fenster, Qt::Key_C, "C", Qt::ShiftModifier);
    QKeyEvent umschalt_los(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(fenster, &umschalt_los);
    // The b is missing because the window claimed its press before the field could see it.
    ASSERT_TRUE(warten_bis([&] { return l.zustand().suchtext == "aC"; }));
    std::vector<Nachricht> tasten;
    for (const auto& n : l.zustand().erhalten)
        if (std::holds_alternative<Taste>(n)) tasten.push_back(n);
    // A and C appear only as releases, since the field took their presses. B appears twice because
    // it was claimed, and Esc because the field left it. Each Shift event gives two messages,
    // first the changed modifiers and then the key itself.
    const std::vector<Nachricht> erwartet = {Taste{"los A"}, Taste{"B"}, Taste{"los B"}, Taste{"Esc"}, Taste{"los Esc"},
                                             Taste{"Umschalter umschalt"}, Taste{"Shift"}, Taste{"los C"},
                                             Taste{"Umschalter"}, Taste{"los Shift"}};
    EXPECT_EQ(tasten, erwartet);

    // The input's own shortcuts stay with it: Strg+A selects its text, the next letter replaces it.
    QKeyEvent alles(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, "\x01");
    QApplication::sendEvent(fenster, &alles);
    taste(fenster, Qt::Key_Z, "z");
    // Without the selection the field would now hold "aCz".
    EXPECT_TRUE(warten_bis([&] { return l.zustand().suchtext == "z"; }));
}

// A message whose arm changed nothing is not drawn; the next one that changes something is.
TEST_F(Laufzeittest, UnveraenderteNachrichtBautDieAnsichtNichtNeu) {
    Zustand z;
    z.aufgabe_fuer = [](const Nachricht& n) {
        return std::holds_alternative<Schalten>(n) ? Aufgabe<Nachricht>::unveraendert() : Aufgabe<Nachricht>::keine();
    };
    Laufzeit l(programm(z));
    ASSERT_TRUE(sichtbar(l.fenster()));
    // Read only after the window is shown, so that views built for the start are not counted as an
    // effect of the messages.
    const int vorher = ansichten;
    l.senden(Schalten{true});
    // The message is logged although it draws nothing, so its arrival can be waited for without
    // relying on the view.
    ASSERT_TRUE(warten_bis([&] { return l.zustand().erhalten.size() == 1; }));
    EXPECT_EQ(ansichten, vorher);
    l.senden(Zahl{5});
    ASSERT_TRUE(warten_bis([&] { return l.fenster().windowTitle() == "Zandorel – 5"; }));
    // Exactly one more view: the unchanged message is not made up for later, and the change is not
    // drawn twice.
    EXPECT_EQ(ansichten, vorher + 1);
}

TEST_F(Laufzeittest, MausUndFenstergroesseAlsAbos) {
    Zustand z;
    z.mit_maus = true;
    Laufzeit l(programm(z));
    ASSERT_TRUE(sichtbar(l.fenster()));
    auto* fenster = l.fenster().windowHandle();
    QMouseEvent bewegung(QEvent::MouseMove, QPointF(30, 40), fenster->mapToGlobal(QPointF(30, 40)), Qt::NoButton,
                         Qt::NoButton, {});
    QApplication::sendEvent(fenster, &bewegung);
    // For a release, the button let go is named on its own while the set of buttons still held is
    // already empty.
    QMouseEvent los(QEvent::MouseButtonRelease, QPointF(30, 40), fenster->mapToGlobal(QPointF(30, 40)), Qt::LeftButton,
                    Qt::NoButton, {});
    QApplication::sendEvent(fenster, &los);
    l.fenster().resize(500, 300);
    // A reference to the live log, so the condition below sees messages that arrive while it
    // waits.
    const auto& e = l.zustand().erhalten;
    // Move and release are each sent once and must arrive once. The size may be reported more than
    // once, so one match is enough; the starting size of 640 by 480 packs to 6400480 and cannot be
    // mistaken for it.
    EXPECT_TRUE(warten_bis([&] {
        return std::count(e.begin(), e.end(), Nachricht(Punkt{30, 40})) == 1 &&
               std::count(e.begin(), e.end(), Nachricht(Speichern{})) == 1 &&
               std::count(e.begin(), e.end(), Nachricht(Zahl{500 * 10000 + 300})) >= 1;
    }));
}
