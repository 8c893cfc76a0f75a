#pragma once
// The runtime without the application's types: the window, the message queue, tasks, workers and
// subscriptions. Laufzeit<A, N> (laufzeit.hpp) puts the application's state and message on top.

#include <QObject>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "plattform/oberflaeche/abgleich.hpp"
#include "plattform/oberflaeche/abo.hpp"
#include "plattform/oberflaeche/aufgabe.hpp"

namespace oberflaeche {

class Laufzeitkern;

// The top-level window: asks the runtime before it closes, and hands it the key presses that no
// widget took (Qt passes an ignored key on to the parents, up to the window).
class Hauptfenster : public QWidget {
public:
    explicit Hauptfenster(Laufzeitkern& kern);
    void schliessen_erzwingen();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    Laufzeitkern& kern_;
    bool darf_schliessen_ = false;
};

class Laufzeitkern : public QObject {
public:
    struct Haken {
        std::function<AufgabeKern(std::any)> aktualisieren;
        std::function<Knoten()> ansicht;
        std::function<std::string()> titel;
        std::function<Thema()> thema;
        std::function<std::vector<AboKern>()> abos;
    };

    Laufzeitkern(Haken haken, QSize groesse, QSize mindestens = {0, 0});
    ~Laufzeitkern() override;

    // Carries out the boot task, builds the first view and shows the window.
    void starten(AufgabeKern boot);
    // Hands a message to the window thread; callable from any thread, messages keep their order.
    void einreihen(std::any n);
    // Handles every queued message now, then redraws once, unless every one of them left the
    // state as it was (the queued call does the same).
    void abarbeiten();

    Hauptfenster& fenster() { return *fenster_; }
    Baum& baum() { return *baum_; }
    std::size_t laufende_arbeiten() const;

    // Called by the window.
    bool schliessanfrage();
    void groesse_geaendert(QSize s);
    void taste_ungenommen(const QKeyEvent& e);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Strom;
    struct Eintrag {
        std::any n;
        std::shared_ptr<Strom> strom;  // the stream it came from, to free its place in the channel
    };
    struct Arbeiter {
        std::jthread faden;
        std::shared_ptr<std::atomic<bool>> fertig;
    };

    Haken haken_;
    std::unique_ptr<Hauptfenster> fenster_;
    Baum* baum_ = nullptr;
    mutable std::mutex sperre_;
    std::deque<Eintrag> warteschlange_;
    bool geplant_ = false;
    std::deque<std::any> stapel_;  // messages of the batch in progress
    std::vector<AufgabeKern> danach_;  // focus and scroll tasks, carried out after the redraw
    std::list<Arbeiter> arbeiter_;
    std::vector<std::shared_ptr<Strom>> stroeme_;
    std::vector<AboKern> abos_;
    std::map<std::pair<std::string, long long>, std::unique_ptr<QTimer>> takte_;
    std::string titel_;
    bool gestartet_ = false;
    bool gezeichnet_ = false;
    Tastendruck umschalter_;  // the modifiers last reported

    void einreihen_eintrag(Eintrag e);
    void ausfuehren(AufgabeKern a);
    void nach_abgleich(const AufgabeKern& a);
    void fokus_weiter(bool rueckwaerts);
    void neu_zeichnen();
    void abos_erneuern();
    void dialog(AufgabeKern::Dialog d);
    void arbeiter_aufraeumen();
    void arbeit_starten(std::function<void(std::stop_token)> fn);
    bool taste_vorab(const QKeyEvent& e);
    void tasten_melden(const Tastendruck& t);
    bool tasten_vorrang(const Tastendruck& t) const;
};

}  // namespace oberflaeche
