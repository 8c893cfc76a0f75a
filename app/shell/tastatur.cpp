/*
 * Turns key presses into command messages by way of the shortcuts in the settings. fenstervorrang
 * builds the test for the keys the window claims, while the arm takes the press itself, looks up
 * its command and runs it through aktualisieren.
 */
#include "app/shell/tastatur.hpp"

#include <Qt>
#include <memory>

#include "app/befehle/befehle.hpp"
#include "app/befehle/taste_als_kuerzel.hpp"
#include "app/shell/bedien_arme.hpp"
#include "app/shell/befehl_nachricht.hpp"
#include "app/shell/nachrichten/dialoge.hpp"

namespace app {

// While a shortcut is being recorded the test claims every key. Otherwise it works on a copy of
// the shortcut table, shared by copies of the function, so changed settings need a new test.
std::function<bool(const oberflaeche::Tastendruck&)> fenstervorrang(const Anwendung& a) {
  if (a.einstellungen.kuerzel_aufnahme) return [](const oberflaeche::Tastendruck&) { return true; };
  auto karte = std::make_shared<const Kuerzelkarte>(kuerzel_karte(a.konfig));
  return [karte](const oberflaeche::Tastendruck& t) {
    const auto kuerzel = taste_als_kuerzel(t);
    return kuerzel && karte->contains(*kuerzel);
  };
}

std::optional<Nachricht> befehl_zur_taste(const Anwendung& a, const oberflaeche::Tastendruck& t) {
  const auto kuerzel = taste_als_kuerzel(t);
  if (!kuerzel) return std::nullopt;
  const auto befehl = befehl_fuer_kuerzel(a.konfig, *kuerzel);
  if (!befehl) return std::nullopt;
  return befehl_nachricht(*befehl, a.konfig.schreibmaschine);
}

Aufgabe arm(Anwendung& a, nachrichten::Tastatur m) {
  // Releases and changes of the modifiers reach the update step too; no command acts on them,
  // and a key that runs nothing leaves the window as it is drawn.
  if (m.taste.art != oberflaeche::Tastendruck::Art::Gedrueckt) return Aufgabe::unveraendert();
  // Comes before the lookup, so a shortcut on Escape cannot keep a dialog open.
  if (m.taste.taste == Qt::Key_Escape && (a.dialoge.rueckfrage || a.dialoge.namensdialog || a.korrektur.suchleiste_offen))
    return aktualisieren(a, Nachricht(nachrichten::RueckfrageSchliessen{}));
  auto befehl = befehl_zur_taste(a, m.taste);
  if (!befehl) return Aufgabe::unveraendert();
  a.bedienung.offenes_menue.reset();
  return aktualisieren(a, std::move(*befehl));
}

}  // namespace app
