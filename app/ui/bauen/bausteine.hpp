#pragma once
// The small builders of the "Bauen" page: its card, the information and check rows, and the
// running-state block with its moving marker.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "app/shell/nachricht.hpp"
#include "app/shell/satzauftrag.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> bau_karte(oberflaeche::Element<Nachricht> inhalt);
oberflaeche::Element<Nachricht> info_zeile(std::string titel, std::string text);
oberflaeche::Element<Nachricht> pruef_zeile(std::string name, bool ok, std::string detail);

// The fill in per mille for the record: (s − 1) ÷ c of the displayed step s, within 0 … 1000.
std::int32_t lauf_promille(const Satzfortschritt& f);

// Without a record, or with one of no step count, only the label and the time show. The
// elapsed time is measured by the caller.
oberflaeche::Element<Nachricht> lauf_anzeige(const std::optional<Satzfortschritt>& fortschritt, std::string_view bezeichnung,
                                             std::chrono::seconds vergangen, std::uint32_t takt);

}  // namespace app
