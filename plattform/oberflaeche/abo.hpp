#pragma once
// Subscriptions, recomputed after every batch of messages: key presses, timers, the window's
// close request and size, mouse moves and releases.

#include <any>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "plattform/oberflaeche/knoten.hpp"

namespace oberflaeche {

struct Tastendruck {
    int taste = 0;     // Qt::Key
    std::string text;  // what the key types, UTF-8
    bool strg = false, alt = false, umschalt = false, meta = false;
    bool wiederholt = false;
    bool in_eingabe = false;  // focus lies in a text input or a widget that takes text
};

struct AboKern {
    struct Tasten {
        std::function<std::optional<std::any>(const Tastendruck&)> fn;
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

    // f: const Tastendruck& → std::optional<N>; a key that becomes a message goes no further.
    template <class F>
    static Abo tasten(F f) {
        return {{AboKern::Tasten{[f = std::move(f)](const Tastendruck& t) -> std::optional<std::any> {
            std::optional<N> n = f(t);
            if (!n) return std::nullopt;
            return std::any(std::move(*n));
        }}}};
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
