#pragma once
// The "Cover" page: texts, colours, background image and boxes on the left; previews in colour
// and grey, the selected portal's print checks and the export on the right.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> cover_bereich(const Anwendung& a);

// The verdict line under the ISBN field and whether it is a valid ISBN-13.
struct IsbnUrteil {
  bool gueltig = false;
  std::string text;
};
IsbnUrteil isbn_urteil(const std::optional<std::string>& isbn, bool barcode);

std::string ziffern_ohne_trenner(std::string_view text);

}  // namespace app
