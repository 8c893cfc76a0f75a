#pragma once
// Starts the real program in a test, with its configuration and data folders inside a test
// folder ("konfig" and "daten"), and waits until its window shows.

#include <QWindow>
#include <filesystem>
#include <memory>

#include "app/shell/programm.hpp"
#include "gemeinsam/fensterhilfe.hpp"
#include "gemeinsam/umgebung.hpp"
#include "plattform/oberflaeche/laufzeit.hpp"

namespace testhilfe {

using Programmlauf = oberflaeche::Laufzeit<app::Anwendung, app::Nachricht>;

// Null when the window did not show.
inline std::unique_ptr<Programmlauf> programm_starten(const std::filesystem::path& wurzel) {
    std::unique_ptr<Programmlauf> l;
    {
        Umgebung u;
        u.setzen("XDG_CONFIG_HOME", (wurzel / "konfig").string());
        u.setzen("XDG_DATA_HOME", (wurzel / "daten").string());
        l = std::make_unique<Programmlauf>(app::programm());
    }
    auto& f = l->fenster();
    if (!warten_bis([&] { return f.windowHandle() && f.windowHandle()->isExposed(); })) return nullptr;
    return l;
}

}  // namespace testhilfe
