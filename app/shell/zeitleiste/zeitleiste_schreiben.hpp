#pragma once
// What the timeline writes: an earlier text into the panel's chapter, saved before and after so
// that the text it replaces stays as a version; and a part brought back from the recycle bin.
#include <expected>
#include <string>

#include "app/band_eintrag.hpp"
#include "app/shell/anwendung.hpp"
#include "kern/speicher/papierkorb.hpp"

namespace app {

// Makes the panel's chapter current when another one became current meanwhile, saves, puts the
// text in, reopens the editor and saves again. The first save's error leaves the text alone.
std::expected<void, std::string> kapiteltext_ersetzen_und_sichern(Anwendung& a, std::string neuer_text);

// Moves the entry's file back into the volume as its last part and reads the volume again.
std::expected<kern::Buch, std::string> aus_papierkorb_und_neu_laden(const kern::Buch& buch, const BandEintrag& band,
                                                                    const kern::PapierkorbEintrag& eintrag);

}  // namespace app
