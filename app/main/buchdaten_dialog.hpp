#pragma once
// The book data dialog: title, subtitle, volume label, year, author and print ISBN of the open
// volume, with a line that says where they are stored.
#include <string>

#include "app/shell/nachricht.hpp"
#include "kern/lib/buch.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> buchdaten_dialog(const kern::BandMetadaten& daten, const std::string& ablage);

}  // namespace app
