#include "app/shell/tastatur.hpp"

#include <Qt>

#include "app/befehle/befehle.hpp"
#include "app/befehle/kuerzel.hpp"
#include "app/shell/bedien_arme.hpp"
#include "app/shell/nachrichten/band.hpp"
#include "app/shell/nachrichten/dialoge.hpp"

namespace app {

namespace {

// The key as the command table names it: letters and digits as their bare character, the
// function keys and Escape by name.
Tastendruck als_kuerzeltaste(const oberflaeche::Tastendruck& t) {
  Tastendruck d;
  d.strg = t.strg;
  d.alt = t.alt;
  d.umschalt = t.umschalt;
  if (t.taste >= Qt::Key_A && t.taste <= Qt::Key_Z) {
    d.art = Tastendruck::Art::Zeichen;
    d.taste = std::string(1, static_cast<char>('a' + (t.taste - Qt::Key_A)));
  } else if (t.taste >= Qt::Key_0 && t.taste <= Qt::Key_9) {
    d.art = Tastendruck::Art::Zeichen;
    d.taste = std::string(1, static_cast<char>('0' + (t.taste - Qt::Key_0)));
  } else if (t.taste >= Qt::Key_F1 && t.taste <= Qt::Key_F12) {
    d.art = Tastendruck::Art::Benannt;
    d.taste = "F" + std::to_string(t.taste - Qt::Key_F1 + 1);
  } else if (t.taste == Qt::Key_Escape) {
    d.art = Tastendruck::Art::Benannt;
    d.taste = "Escape";
  } else if (t.taste == Qt::Key_Comma) {
    d.art = Tastendruck::Art::Zeichen;
    d.taste = ",";
    d.komma_taste = true;
  }
  return d;
}

}  // namespace

bool fenstertaste(const oberflaeche::Tastendruck& t) {
  return t.strg || t.alt || t.meta || t.taste == Qt::Key_Escape || (t.taste >= Qt::Key_F1 && t.taste <= Qt::Key_F12);
}

std::optional<Nachricht> befehl_zur_taste(const Anwendung& a, const oberflaeche::Tastendruck& t) {
  if (t.taste == Qt::Key_Escape && (a.dialoge.rueckfrage || a.dialoge.namensdialog))
    return Nachricht(nachrichten::RueckfrageSchliessen{});
  const auto kuerzel = kuerzel_aus_tastendruck(als_kuerzeltaste(t));
  if (!kuerzel) return std::nullopt;
  const auto befehl = befehl_fuer_kuerzel(a.konfig, *kuerzel);
  if (befehl == "speichern") return Nachricht(nachrichten::Speichern{});
  if (befehl == "ordner") return Nachricht(nachrichten::OrdnerOeffnen{});
  return std::nullopt;
}

Aufgabe arm(Anwendung& a, nachrichten::Tastatur m) {
  if (auto befehl = befehl_zur_taste(a, m.taste)) return aktualisieren(a, std::move(*befehl));
  return {};
}

}  // namespace app
