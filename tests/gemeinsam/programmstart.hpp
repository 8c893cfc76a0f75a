#pragma once
// Starts the real program in a test, with its configuration and data folders inside a test
// folder ("konfig" and "daten"), and waits until its window shows.

#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/programm.hpp"
#include "gemeinsam/fensterhilfe.hpp"
#include "plattform/oberflaeche/laufzeit.hpp"

namespace testhilfe {

using Programmlauf = oberflaeche::Laufzeit<app::Anwendung, app::Nachricht>;

// Null when the window did not show.
inline std::unique_ptr<Programmlauf> programm_starten(const std::filesystem::path& wurzel) {
    // The folders stay set while the program runs: it writes its settings there long after the
    // start, and each test runs in a process of its own.
    ::setenv("XDG_CONFIG_HOME", (wurzel / "konfig").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (wurzel / "daten").c_str(), 1);
    auto l = std::make_unique<Programmlauf>(app::programm());
    auto& f = l->fenster();
    if (!warten_bis([&] { return f.windowHandle() && f.windowHandle()->isExposed(); })) return nullptr;
    return l;
}

}  // namespace testhilfe
