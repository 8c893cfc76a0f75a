#pragma once
// The end of the session from outside: SIGTERM (a desktop's logout or shutdown), SIGHUP (the
// terminal closed) and the loss of the display connection (the X server or the compositor gone).
// Each calls `enden` once on the window thread; it saves what is unsaved and closes the window.
// After a lost display the process then ends with status 1, as the toolkit would end it at once.
#include <functional>

namespace app {

// Call once from the window thread, once the window exists.
void sitzungsende_beobachten(std::function<void()> enden);

}  // namespace app
