#pragma once
// The open chapter's notes on the side panel's Text page: a plain editor whose every action
// goes to the update step, which keeps the chapter's notes.
#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> notizfeld(const Anwendung& a);

}  // namespace app
