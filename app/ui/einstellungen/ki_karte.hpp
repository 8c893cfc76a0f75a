#pragma once
// The settings card "Umformulieren mit KI (lokal)": whether rephrasing is offered, the AI
// server's address, model and state, the workbench's own server with its set-up, the offered
// models and how each fits this machine, the task template and the fixed system prompt.
#include <optional>
#include <string>

#include "app/ki/hardware.hpp"
#include "app/ki/modelle.hpp"
#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

// How well a model fits this machine: a label ("empfohlen", "passt gut", "passt, aber langsam",
// "zu groß für den Speicher"; none without a hardware record) and its colour.
struct Passung {
  std::optional<std::string> text;
  oberflaeche::Farbe farbe;
};

Passung modell_passung(const KiModell& modell, const std::optional<Hardware>& hardware,
                       const std::optional<KiModell>& empfohlen);

oberflaeche::Element<Nachricht> ki_karte(const Anwendung& a);

}  // namespace app
