#include "app/shell/dialoge/dialog_arme.hpp"

#include "app/shell/verteilen.hpp"

namespace app {

namespace n = nachrichten;

namespace {

// The palette closes; a name dialog that was open is replaced.
Aufgabe namensdialog_oeffnen(Anwendung& a, NamensdialogArt art, std::string eingabe) {
  a.bedienung.befehlspalette.reset();
  a.dialoge.namensdialog = Namensdialog{std::move(eingabe), false, art};
  return Aufgabe::fokus("dialog-eingabe");
}

}  // namespace

Aufgabe arm(Anwendung& a, n::NeuesKapitelDialog) { return namensdialog_oeffnen(a, NamensdialogArt::NeuesKapitel, ""); }

Aufgabe arm(Anwendung& a, n::NeuerTeilDialog) { return namensdialog_oeffnen(a, NamensdialogArt::NeuerTeil, ""); }

Aufgabe arm(Anwendung& a, n::UmbenennenDialog) {
  const kern::Kapitel* k = kern::kapitel_finden(a.band.offenes_buch, a.navigation.aktuelles_kapitel);
  if (!k) return {};
  return namensdialog_oeffnen(a, NamensdialogArt::KapitelUmbenennen, k->titel);
}

Aufgabe arm(Anwendung& a, n::TeilUmbenennenDialog) {
  const kern::Teil* t = kern::teil_finden(a.band.offenes_buch, a.navigation.aktueller_teil);
  if (!t) return {};
  return namensdialog_oeffnen(a, NamensdialogArt::TeilUmbenennen, t->titel);
}

// The one close of every dialog; the palette and a right-click menu stay.
Aufgabe arm(Anwendung& a, n::RueckfrageSchliessen) {
  // The manual and the about dialog lie over a confirmation; closing them leaves it waiting, so
  // that a question (quit with unsaved work) is never dropped unseen.
  const bool ueber_der_frage = a.einstellungen.ueber_offen || a.einstellungen.handbuch_offen;
  if (!ueber_der_frage) a.dialoge.rueckfrage.reset();
  a.dialoge.namensdialog.reset();
  a.zeitleiste.zeitleiste_panel.reset();
  a.einstellungen.buchdaten_formular.reset();
  a.korrektur.suchleiste_offen = false;
  a.einstellungen.ueber_offen = false;
  a.einstellungen.handbuch_offen = false;
  return {};
}

Aufgabe arm(Anwendung& a, n::RueckfrageKnopfGedrueckt m) {
  std::optional<Rueckfrage> frage = std::move(a.dialoge.rueckfrage);
  a.dialoge.rueckfrage.reset();
  if (!frage || m.index >= frage->knoepfe.size()) return {};
  return aktualisieren(a, std::move(frage->knoepfe[m.index].nachricht));
}

Aufgabe arm(Anwendung& a, n::NamensdialogEingabe m) {
  if (a.dialoge.namensdialog) a.dialoge.namensdialog->eingabe = std::move(m.text);
  return {};
}

Aufgabe arm(Anwendung& a, n::TypstTeilWaehlen m) {
  if (a.dialoge.namensdialog) a.dialoge.namensdialog->typst = m.typst;
  return {};
}

Aufgabe bereich_aktualisieren(Anwendung& a, Dialognachricht&& n) { return zum_arm(a, std::move(n)); }

template const Bereichsart& bereichsart<Dialognachricht>();

}  // namespace app
