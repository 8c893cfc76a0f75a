#pragma once
// Heading ids and the plain text of a heading.
#include <string>
#include <string_view>

namespace satz {

// Lower case, umlauts spelled out, every other run of characters outside a-z and 0-9 as "-",
// no "-" at either end; "abschnitt" when nothing is left.
std::string anker_aus_titel(std::string_view titel);

// Code spans and emphasis markers removed, raw HTML read as its text (kern/markdown/html_text);
// links and everything else stay.
std::string klartext(std::string_view text);

}  // namespace satz
