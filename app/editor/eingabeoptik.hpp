#pragma once
// The window's looks for text editors (optik_editor, optik_textfeld), reachable from code that
// has the editor's own status and look types in scope, which the window's looks header would
// clash with.
#include "plattform/oberflaeche/optik.hpp"

namespace app::eingabeoptik {

oberflaeche::EditorOptik editor(const oberflaeche::Thema& thema, oberflaeche::EditorStatus status);
oberflaeche::EditorOptik textfeld(const oberflaeche::Thema& thema, oberflaeche::EditorStatus status);

}  // namespace app::eingabeoptik
