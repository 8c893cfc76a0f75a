#include "satz/buchbau/pakete/umschlag_schritt.hpp"

namespace satz {

// The print covers are typeset by the cover design, which this build does not hold yet: every
// portal's cover is reported as not made, and the folders get everything else.
Umschlagschritt umschlag_schritt(const Satzauftrag&, std::uint32_t, std::vector<std::string>&) {
  return [](const DruckPortal&, const std::filesystem::path&) -> std::expected<void, std::string> {
    return std::unexpected(std::string("Der Satz der Druckumschläge ist in dieser Version noch nicht enthalten."));
  };
}

}  // namespace satz
