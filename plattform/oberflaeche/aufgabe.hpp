#pragma once
// Tasks the update step returns, carried out by the runtime: nothing, nothing and no change of the
// state (so no redraw for it), a further message, a batch,
// a one-shot job on a worker thread, a job stream over a bounded channel, focus by widget id or
// to the next or previous widget, scroll by widget id, a clipboard write, a file dialog whose answer comes back as a message, closing the
// window.

#include <any>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <variant>
#include <vector>

namespace oberflaeche {

// The sending end of a job stream's channel. senden blocks while the channel is full and
// returns false once the runtime stops (the worker should then end).
class KanalKern {
public:
    virtual ~KanalKern() = default;
    virtual bool senden_roh(std::any n) = 0;
    virtual std::stop_token stopp() const = 0;
};

template <class N>
class Kanal {
public:
    explicit Kanal(KanalKern& kern) : kern_(kern) {}
    bool senden(N n) { return kern_.senden_roh(std::any(std::move(n))); }
    bool gestoppt() const { return kern_.stopp().stop_requested(); }
    std::stop_token stopp() const { return kern_.stopp(); }

private:
    KanalKern& kern_;
};

enum class DialogArt { Ordner, Oeffnen, Speichern };

struct AufgabeKern {
    struct Keine {};
    struct Unveraendert {};
    struct Nachricht {
        std::any n;
    };
    struct Stapel {
        std::vector<AufgabeKern> teile;
    };
    struct Einmal {
        std::function<std::any(std::stop_token)> arbeit;
    };
    struct Strom {
        std::size_t kapazitaet;
        std::function<void(KanalKern&)> arbeit;
    };
    struct Fokus {
        std::string id;
    };
    // The next (or previous) widget in the window's focus order that takes the focus by Tab.
    struct FokusWeiter {
        bool rueckwaerts;
    };
    struct Einrasten {
        std::string id;
        float anteil;
    };
    struct Zwischenablage {
        std::string text;
    };
    struct Dialog {
        DialogArt art;
        std::string titel;
        std::filesystem::path start;
        std::string filter;  // Qt's form: "Bilder (*.png *.jpg)"
        std::function<std::any(std::optional<std::filesystem::path>)> antwort;
    };
    struct Schliessen {};

    std::variant<Keine, Unveraendert, Nachricht, Stapel, Einmal, Strom, Fokus, FokusWeiter, Einrasten, Zwischenablage, Dialog, Schliessen> art;
};

template <class N>
class Aufgabe {
public:
    AufgabeKern k;

    Aufgabe() = default;
    explicit Aufgabe(AufgabeKern kern) : k(std::move(kern)) {}

    static Aufgabe keine() { return {}; }
    // The message left the state as it was: a batch of only such messages is not drawn again.
    static Aufgabe unveraendert() { return Aufgabe({AufgabeKern::Unveraendert{}}); }
    static Aufgabe nachricht(N n) { return Aufgabe({AufgabeKern::Nachricht{std::any(std::move(n))}}); }
    static Aufgabe stapel(std::vector<Aufgabe> teile) {
        AufgabeKern::Stapel s;
        for (auto& t : teile) s.teile.push_back(std::move(t.k));
        return Aufgabe({std::move(s)});
    }
    // Runs arbeit on a worker thread and turns its result into a message.
    template <class Arbeit, class Zu>
    static Aufgabe einmal(Arbeit arbeit, Zu zu_nachricht) {
        return Aufgabe({AufgabeKern::Einmal{[a = std::move(arbeit), z = std::move(zu_nachricht)](std::stop_token) mutable {
            return std::any(N(z(a())));
        }}});
    }
    // A worker that sends several messages over a channel of the given capacity.
    template <class Arbeit>
    static Aufgabe strom(std::size_t kapazitaet, Arbeit arbeit) {
        return Aufgabe({AufgabeKern::Strom{kapazitaet, [a = std::move(arbeit)](KanalKern& k) mutable {
                                               Kanal<N> kanal(k);
                                               a(kanal);
                                           }}});
    }
    static Aufgabe fokus(std::string id) { return Aufgabe({AufgabeKern::Fokus{std::move(id)}}); }
    static Aufgabe fokus_weiter(bool rueckwaerts) { return Aufgabe({AufgabeKern::FokusWeiter{rueckwaerts}}); }
    // Scrolls the scroll area with the id to a relative offset (0 start, 1 end).
    static Aufgabe einrasten(std::string id, float anteil) {
        return Aufgabe({AufgabeKern::Einrasten{std::move(id), anteil}});
    }
    static Aufgabe zwischenablage(std::string text) { return Aufgabe({AufgabeKern::Zwischenablage{std::move(text)}}); }
    // A file dialog; antwort gets the chosen path, or none when the user cancelled.
    template <class F>
    static Aufgabe dialog(DialogArt art, std::string titel, std::filesystem::path start, std::string filter, F antwort) {
        return Aufgabe({AufgabeKern::Dialog{art, std::move(titel), std::move(start), std::move(filter),
                                            [f = std::move(antwort)](std::optional<std::filesystem::path> p) {
                                                return std::any(N(f(std::move(p))));
                                            }}});
    }
    static Aufgabe fenster_schliessen() { return Aufgabe({AufgabeKern::Schliessen{}}); }
};

}  // namespace oberflaeche
