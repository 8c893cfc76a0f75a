#pragma once
// What every live widget of one window shares: the theme, the way to the message queue, the
// widget ids, and the count of what the reconciler changed on widgets.

#include <any>
#include <functional>
#include <string>
#include <unordered_map>

#include "plattform/oberflaeche/thema.hpp"

class QWidget;

namespace oberflaeche {

class Lebend;

struct Umgebung {
    Thema thema = thema_anlegen("Standard", {farbe_hex(0x202020), farbe_hex(0xe0e0e0), farbe_hex(0x3e688e),
                                             farbe_hex(0x5faf5f), farbe_hex(0xd7af5f), farbe_hex(0xd75f5f)});
    std::function<void(std::any)> senden;  // posts a message to the runtime's queue
    std::unordered_map<std::string, Lebend*> ids;
    std::size_t aenderungen = 0;  // widgets created, removed, or with a property set
    std::size_t umbauten = 0;     // widgets created or removed

    void nachricht(std::any n) const {
        if (senden) senden(std::move(n));
    }
};

}  // namespace oberflaeche
