#pragma once
// What the main view prepares for the writing page from the state: the marking settings of the
// chapter editor. They stay the same objects while their inputs stay the same, so that the
// editor keeps the marks it made across rebuilds of the view.
#include "app/markierung/markierer.hpp"
#include "app/shell/anwendung.hpp"

namespace app {

MarkiererEinstellungen markierer_einstellungen(const Anwendung& a);

}  // namespace app
