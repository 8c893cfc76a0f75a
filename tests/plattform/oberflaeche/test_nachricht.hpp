#pragma once
// A small message type for the layer's tests.

#include <string>
#include <variant>

#include "plattform/oberflaeche/bausteine.hpp"

namespace probe {

struct Speichern {
    bool operator==(const Speichern&) const = default;
};
struct Tippen {
    std::string text;
    bool operator==(const Tippen&) const = default;
};
struct Zahl {
    int n;
    bool operator==(const Zahl&) const = default;
};
struct Schalten {
    bool an;
    bool operator==(const Schalten&) const = default;
};
struct Punkt {
    float x, y;
    bool operator==(const Punkt&) const = default;
};

// A key event as the key subscription reported it.
struct Taste {
    std::string text;
    bool operator==(const Taste&) const = default;
};

using Nachricht = std::variant<Speichern, Tippen, Zahl, Schalten, Punkt, Taste>;

OBERFLAECHE_BAUSTEINE(Nachricht)

}  // namespace probe
