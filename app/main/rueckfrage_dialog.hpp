#pragma once
// The confirmation dialog over the darkened window: title, text and one button per answer.
#include "app/shell/anwendung.hpp"
#include "plattform/oberflaeche/element.hpp"

namespace app {

oberflaeche::Element<Nachricht> rueckfrage_dialog(const Rueckfrage& r);

}  // namespace app
