#pragma once
// Subscriptions, recomputed after every batch of messages: key events, timers, the window's
// close request and size, mouse moves and releases.

#include <any>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "plattform/oberflaeche/knoten.hpp"
#include "plattform/oberflaeche/tastendruck.hpp"

namespace oberflaeche {

struct AboKern {
    // Every key event of the window: presses, releases and changes of the modifiers. A press goes
    // to the focused widget first and reaches fn only when no widget takes it, unless vorrang
    // claims it for the window beforehand (then no widget sees it).
    struct Tasten {
        std::function<std::optional<std::any>(const Tastendruck&)> fn;
        std::function<bool(const Tastendruck&)> vorrang;
    };
    // A timer; recomputing the list keeps a timer whose identity and interval stay.
    struct Takt {
        std::string identitaet;
        std::chrono::milliseconds intervall;
        std::function<std::any()> fn;
    };
    // The close request becomes this message; the window stays open.
    struct Schliessanfrage {
        std::any n;
    };
    struct Fenstergroesse {
        std::function<std::any(float, float)> fn;
    };
    struct Mausbewegung {
        std::function<std::any(Punkt)> fn;
    };
    struct Mausloslassen {
        std::function<std::any(Punkt)> fn;
    };
    std::variant<Tasten, Takt, Schliessanfrage, Fenstergroesse, Mausbewegung, Mausloslassen> art;
};

template <class N>
struct Abo {
    AboKern k;

    // f: const Tastendruck& → std::optional<N>; vorrang: const Tastendruck& → bool.
    template <class F, class V>
    static Abo tasten(F f, V vorrang) {
        return {{AboKern::Tasten{[f = std::move(f)](const Tastendruck& t) -> std::optional<std::any> {
                                     std::optional<N> n = f(t);
                                     if (!n) return std::nullopt;
                                     return std::any(std::move(*n));
                                 },
                                 std::move(vorrang)}}};
    }
    static Abo takt(std::string identitaet, std::chrono::milliseconds intervall, N n) {
        return {{AboKern::Takt{std::move(identitaet), intervall, [n = std::move(n)] { return std::any(n); }}}};
    }
    // f: () → N, called at every tick (a message that carries the instant of its tick).
    template <class F>
    static Abo takt_mit(std::string identitaet, std::chrono::milliseconds intervall, F f) {
        return {{AboKern::Takt{std::move(identitaet), intervall, [f = std::move(f)] { return std::any(N(f())); }}}};
    }
    static Abo schliessanfrage(N n) { return {{AboKern::Schliessanfrage{std::any(std::move(n))}}}; }
    template <class F>
    static Abo fenstergroesse(F f) {
        return {{AboKern::Fenstergroesse{[f = std::move(f)](float w, float h) { return std::any(N(f(w, h))); }}}};
    }
    template <class F>
    static Abo mausbewegung(F f) {
        return {{AboKern::Mausbewegung{[f = std::move(f)](Punkt p) { return std::any(N(f(p))); }}}};
    }
    template <class F>
    static Abo mausloslassen(F f) {
        return {{AboKern::Mausloslassen{[f = std::move(f)](Punkt p) { return std::any(N(f(p))); }}}};
    }
};

}  // namespace oberflaeche
