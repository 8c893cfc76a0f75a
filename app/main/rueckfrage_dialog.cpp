/*
 * Puts a Rueckfrage into the shared dialog frame; with fewer than two buttons the hint offers
 * closing, otherwise cancelling.
 */
#include "app/main/rueckfrage_dialog.hpp"

#include "app/ui/zusatz/dialog.hpp"

namespace app {

oberflaeche::Element<Nachricht> rueckfrage_dialog(const Rueckfrage& r) {
  return dialog_rahmen(r.titel, r.text, std::nullopt, r.knoepfe.size() < 2 ? "Esc schließt" : "Esc bricht ab", 480,
                       130, dialog_knoepfe(r.knoepfe, 0));
}

}  // namespace app
