#include "app/shell/tastatur.hpp"

#include <Qt>

namespace app {

bool fenstertaste(const oberflaeche::Tastendruck& t) { return t.strg || t.alt || t.meta || t.taste == Qt::Key_Escape; }

std::optional<Nachricht> befehl_zur_taste(const Anwendung& a, const oberflaeche::Tastendruck& t) {
  const bool nur_strg = t.strg && !t.alt && !t.meta && !t.umschalt;
  if (nur_strg && t.taste == Qt::Key_S) return Nachricht(nachrichten::Speichern{});
  if (nur_strg && t.taste == Qt::Key_O) return Nachricht(nachrichten::OrdnerOeffnen{});
  if (t.taste == Qt::Key_Escape && (a.rueckfrage || a.namensdialog)) return Nachricht(nachrichten::RueckfrageSchliessen{});
  return std::nullopt;
}

}  // namespace app
