#pragma once
// The print-cover step that the build hands to the publisher folders.
#include <cstdint>
#include <string>
#include <vector>

#include "satz/buchbau/pakete/verlagsordner.hpp"
#include "satz/buchbau/setzen.hpp"

namespace satz {

// Makes the cover of one portal for the job's volume and page count; the cover's own notes go
// to `notizen`, which the build appends after the publisher step's warnings.
Umschlagschritt umschlag_schritt(const Satzauftrag& auftrag, std::uint32_t seiten, std::vector<std::string>& notizen);

}  // namespace satz
