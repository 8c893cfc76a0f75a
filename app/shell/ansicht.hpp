#pragma once
// The window's view and title.
#include <string>

#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> ansicht(const Anwendung& a);

// "{}Zandorel – {}": "● " while the book is unsaved, then the open volume's name.
std::string fenstertitel(const Anwendung& a);

}  // namespace app
