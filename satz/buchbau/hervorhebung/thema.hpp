#pragma once
// The listing colours of the print: the TextMate theme "tessamund.tmTheme" that the book
// template names, in a colour and a grey variant.
#include <optional>
#include <string>
#include <string_view>

namespace satz {

// The theme text; no line feed at its end.
std::string hervorhebung_thema(bool farbig);

// One entry: name, scope selector, and the foreground and font style where given.
std::string thema_eintrag(std::string_view name, std::string_view bereich, std::optional<std::string_view> farbe,
                          std::optional<std::string_view> schriftstil);

}  // namespace satz
