#pragma once
// The window's title.
#include <string>

#include "app/shell/anwendung.hpp"

namespace app {

// "{}Zandorel – {}": "● " while the book is unsaved, then the open volume's name.
std::string fenstertitel(const Anwendung& a);

}  // namespace app
