/*
 * Takes a snapshot before a change and decides from it whether the settings must be written.
 */
#include "app/shell/einstellungen_sichern.hpp"

#include "app/einstellungen/datei.hpp"

namespace app {

Einstellungsstand einstellungsstand(const Anwendung& a) { return {a.konfig, a.pruefen.inspektor_ziehen}; }

void einstellungen_sichern(Anwendung& a, const Einstellungsstand& vorher) {
  if (a.pruefen.inspektor_ziehen) return;
  // The last snapshot already holds the dragged width, so comparing alone would miss it when the
  // drag ends.
  const bool zug_endet = vorher.inspektor_ziehen;
  if (zug_endet || a.konfig != vorher.konfig) einstellungen_schreiben(a.konfig, a.konfig_unlesbar);
}

}  // namespace app
