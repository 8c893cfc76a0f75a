#pragma once
// The words the e-book shows for a box without a title and in a listing's header bar.
#include <string>
#include <string_view>

namespace satz {

// The seven known kinds have fixed German titles; any other kind is shown with its first
// character upper-cased, escaped for XHTML. An empty kind has no title.
std::string kasten_titel(std::string_view art);

// "CODE" for no language or "text", else the language upper-cased, escaped for XHTML.
std::string code_etikett(std::string_view sprache);

}  // namespace satz
