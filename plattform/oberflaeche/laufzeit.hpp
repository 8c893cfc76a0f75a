#pragma once
// The runtime for an application with state A and message type N: boot, update, view, title,
// theme and subscriptions; it owns the state, handles every message in order on the window
// thread, carries out the tasks and rebuilds the view once per batch.

#include <QApplication>
#include <optional>

#include "plattform/oberflaeche/element.hpp"
#include "plattform/oberflaeche/laufzeit_kern.hpp"

namespace oberflaeche {

template <class A, class N>
struct Programm {
    std::function<std::pair<A, Aufgabe<N>>()> boot;
    std::function<Aufgabe<N>(A&, N)> aktualisieren;
    std::function<Element<N>(const A&)> ansicht;
    std::function<std::string(const A&)> titel = [](const A&) { return std::string(); };
    std::function<Thema(const A&)> thema = [](const A&) { return Umgebung{}.thema; };
    std::function<std::vector<Abo<N>>(const A&)> abos = [](const A&) { return std::vector<Abo<N>>{}; };
    QSize fenstergroesse{1280, 800};
    QSize mindestgroesse{0, 0};  // the smallest size the window accepts
    std::string standardschrift;  // the family of texts without one of their own; empty: Qt's
};

template <class A, class N>
class Laufzeit {
public:
    explicit Laufzeit(Programm<A, N> programm) : p_(std::move(programm)) {
        if (!p_.standardschrift.empty()) {
            QFont schrift = QApplication::font();
            schrift.setFamilies({QString::fromStdString(p_.standardschrift)});
            QApplication::setFont(schrift);
        }
        auto [a, boot] = p_.boot();
        zustand_.emplace(std::move(a));
        kern_ = std::make_unique<Laufzeitkern>(
            Laufzeitkern::Haken{
                [this](std::any n) {
                    N* nachricht = std::any_cast<N>(&n);
                    assert(nachricht && "eine Nachricht eines fremden Typs");
                    return p_.aktualisieren(*zustand_, std::move(*nachricht)).k;
                },
                [this] { return p_.ansicht(*zustand_).k; },
                [this] { return p_.titel(*zustand_); },
                [this] { return p_.thema(*zustand_); },
                [this] {
                    std::vector<AboKern> abos;
                    for (auto& a : p_.abos(*zustand_)) abos.push_back(std::move(a.k));
                    return abos;
                }},
            p_.fenstergroesse, p_.mindestgroesse);
        kern_->starten(std::move(boot.k));
    }

    // Hands a message to the window thread (from any thread).
    void senden(N n) { kern_->einreihen(std::any(std::move(n))); }
    // Handles what is queued now (tests; the event loop does it by itself).
    void abarbeiten() { kern_->abarbeiten(); }

    const A& zustand() const { return *zustand_; }
    Hauptfenster& fenster() { return kern_->fenster(); }
    Baum& baum() { return kern_->baum(); }
    Laufzeitkern& kern() { return *kern_; }

private:
    Programm<A, N> p_;
    std::optional<A> zustand_;
    std::unique_ptr<Laufzeitkern> kern_;
};

// Starts the application and runs the event loop until the window closes.
template <class A, class N>
int ausfuehren(Programm<A, N> programm, int argc, char** argv) {
    QApplication app(argc, argv);
    Laufzeit<A, N> laufzeit(std::move(programm));
    return app.exec();
}

}  // namespace oberflaeche
