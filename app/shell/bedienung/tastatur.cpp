#include "app/shell/bedienung/tastatur.hpp"

#include <Qt>
#include <memory>

#include "app/befehle/aufnahme.hpp"
#include "app/befehle/befehle.hpp"
#include "app/befehle/taste_als_kuerzel.hpp"
#include "app/shell/band/nachrichten.hpp"
#include "app/shell/bedienung/bedien_arme.hpp"
#include "app/shell/bedienung/befehl_nachricht.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/navigation/nachrichten.hpp"

namespace app {

namespace n = nachrichten;

namespace {

using oberflaeche::Tastendruck;

// The dialogs and panels that the one close of every dialog closes.
bool dialog_offen(const Anwendung& a) {
  return a.dialoge.rueckfrage || a.dialoge.namensdialog || a.zeitleiste.zeitleiste_panel ||
         a.einstellungen.buchdaten_formular || a.korrektur.suchleiste_offen || a.einstellungen.handbuch_offen ||
         a.einstellungen.ueber_offen;
}

bool ueberlagerung_offen(const Anwendung& a) {
  return dialog_offen(a) || a.bedienung.einstellungen_seite || a.bedienung.befehlspalette;
}

// Escape closes the first open one of: the drop-down menu, the right-click menu, a dialog, the
// settings page, the palette.
std::optional<Nachricht> escape_schliesst(const Anwendung& a) {
  if (a.bedienung.offenes_menue) return n::MenueSchliessen{};
  if (a.bedienung.kontextmenue) return n::KontextmenueSchliessen{};
  if (dialog_offen(a)) return n::RueckfrageSchliessen{};
  if (a.bedienung.einstellungen_seite) return n::EinstellungenSchliessen{};
  if (a.bedienung.befehlspalette) return n::BefehlspaletteSchliessen{};
  return std::nullopt;
}

bool ist_pfeil(int taste) { return taste == Qt::Key_Up || taste == Qt::Key_Down; }
bool ist_tab(int taste) { return taste == Qt::Key_Tab || taste == Qt::Key_Backtab; }

// The shortcut text of a press that may run a command: a press that writes text without Ctrl,
// Alt or the logo key gives none, so a hand-edited shortcut on a plain letter never keeps it
// from reaching the text.
std::optional<std::string> befehlskuerzel(const Tastendruck& t) {
  const Kuerzeltaste taste = kuerzeltaste_aus(t);
  if (schreibt_text(taste, t.meta)) return std::nullopt;
  return kuerzel_aus_taste(taste);
}

Aufgabe kuerzel_aufnehmen(Anwendung& a, const Tastendruck& t) {
  const Kuerzeltaste taste = kuerzeltaste_aus(t);
  const AufnahmeFolge folge = aufnahme_taste(a.konfig, *a.einstellungen.kuerzel_aufnahme, kuerzel_aus_taste(taste),
                                             schreibt_text(taste, t.meta), a.einstellungen.kuerzel_vorgemerkt);
  a.einstellungen.kuerzel_vorgemerkt = folge.vorgemerkt;
  if (!folge.wartet_weiter) a.einstellungen.kuerzel_aufnahme.reset();
  if (folge.statuszeile) a.status = *folge.statuszeile;
  return {};
}

// A right-click menu and the dialogs that act on the open chapter or part hold the window's
// commands back: a chapter moved, renamed or opened behind them would have them act on another.
// Saving stays at hand.
bool haelt_befehle_zurueck(const Anwendung& a) {
  return a.bedienung.kontextmenue || a.dialoge.rueckfrage || a.dialoge.namensdialog || a.einstellungen.buchdaten_formular;
}

// The command whose shortcut the key is runs, and the open drop-down menu closes; else nothing.
std::optional<Aufgabe> befehl_ausfuehren(Anwendung& a, const Tastendruck& t) {
  auto befehl = befehl_zur_taste(a, t);
  if (!befehl) return std::nullopt;
  if (haelt_befehle_zurueck(a) && !befehl->als<n::Speichern>()) return Aufgabe::unveraendert();
  a.bedienung.offenes_menue.reset();
  return aktualisieren(a, std::move(*befehl));
}

}  // namespace

std::function<bool(const oberflaeche::Tastendruck&)> fenstervorrang(const Anwendung& a) {
  if (a.einstellungen.kuerzel_aufnahme) return [](const oberflaeche::Tastendruck&) { return true; };
  auto karte = std::make_shared<const Kuerzelkarte>(kuerzel_karte(a.konfig));
  const bool escape = escape_schliesst(a) || a.navigation.fokusmodus;
  const bool tab = ueberlagerung_offen(a);
  const bool pfeile = a.bedienung.befehlspalette.has_value();
  return [karte, escape, tab, pfeile](const oberflaeche::Tastendruck& t) {
    if (t.taste == Qt::Key_F6 || (t.taste == Qt::Key_Escape && escape) || (ist_tab(t.taste) && tab) ||
        (ist_pfeil(t.taste) && pfeile))
      return true;
    const auto kuerzel = befehlskuerzel(t);
    return kuerzel && karte->contains(*kuerzel);
  };
}

std::optional<Nachricht> befehl_zur_taste(const Anwendung& a, const oberflaeche::Tastendruck& t) {
  const auto kuerzel = befehlskuerzel(t);
  if (!kuerzel) return std::nullopt;
  const auto befehl = befehl_fuer_kuerzel(a.konfig, *kuerzel);
  if (!befehl) return std::nullopt;
  return befehl_nachricht(*befehl, a.konfig.schreibmaschine);
}

Aufgabe arm(Anwendung& a, n::Tastatur m) {
  // Releases and changes of the modifiers reach the update step too; no command acts on them,
  // and a key that runs nothing leaves the window as it is drawn.
  const Tastendruck& t = m.taste;
  if (t.art != Tastendruck::Art::Gedrueckt) return Aufgabe::unveraendert();
  if (a.einstellungen.kuerzel_aufnahme) return kuerzel_aufnehmen(a, t);
  if (t.taste == Qt::Key_Escape) {
    if (auto schliessen = escape_schliesst(a)) return aktualisieren(a, std::move(*schliessen));
    if (auto aufgabe = befehl_ausfuehren(a, t)) return std::move(*aufgabe);
    if (a.navigation.fokusmodus) return aktualisieren(a, n::FokusModusUmschalten{});
    return Aufgabe::unveraendert();
  }
  if (t.taste == Qt::Key_F6 || (ist_tab(t.taste) && ueberlagerung_offen(a)))
    return Aufgabe::fokus_weiter(t.umschalt || t.taste == Qt::Key_Backtab);
  if (ist_pfeil(t.taste) && a.bedienung.befehlspalette)
    return aktualisieren(a, n::PaletteAuswahlBewegen{t.taste == Qt::Key_Up ? -1 : 1});
  if (auto aufgabe = befehl_ausfuehren(a, t)) return std::move(*aufgabe);
  return Aufgabe::unveraendert();
}

}  // namespace app
