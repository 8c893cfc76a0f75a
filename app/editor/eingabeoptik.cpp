/*
 * Forwards each call to the window's look, optik_editor or optik_textfeld, with theme and status
 * passed through unchanged.
 */
#include "app/editor/eingabeoptik.hpp"

#include "app/design/optik.hpp"

namespace app::eingabeoptik {

oberflaeche::EditorOptik editor(const oberflaeche::Thema& thema, oberflaeche::EditorStatus status) {
  return optik_editor(thema, status);
}

oberflaeche::EditorOptik textfeld(const oberflaeche::Thema& thema, oberflaeche::EditorStatus status) {
  return optik_textfeld(thema, status);
}

}  // namespace app::eingabeoptik
