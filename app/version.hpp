#pragma once

namespace app {
inline constexpr const char* programmname = "Zandorel";
// The product's home page and the maker's contact address, shared by the help menu and the
// about dialog.
inline constexpr const char* homepage = "https://zandorel.de";
inline constexpr const char* kontakt_adresse = "mailto:kontakt@zandorel.de?subject=Zandorel";
}
