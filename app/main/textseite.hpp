#pragma once
// The side panel's Text page: the chapter's outline, its notes, its unknown words and the
// language-check block.
#include <string>
#include <string_view>

#include "app/shell/anwendung.hpp"
#include "kern/lib/buch.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> text_seite(const Anwendung& a, const kern::Kapitel& k);

// The first n characters of the text, never cut inside one.
std::string erste_zeichen(std::string_view text, std::size_t n);

}  // namespace app
