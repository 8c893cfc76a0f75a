/*
 * Builds the entries of a menu afresh from the given state and keeps none itself. An entry joins a
 * request with a label and, where a command stands behind it, with that command's current
 * shortcut, so a changed shortcut shows as soon as the list is built again. `menue_eintraege`
 * picks the builder by menu number; the last two functions compute which menu is open next.
 */
#include "app/befehle/menues.hpp"

#include <algorithm>
#include <array>

#include "app/befehle/befehle.hpp"
#include "app/version.hpp"

namespace app {
namespace {

// One number both indexes these labels and is cast to `Bereich`, so their order must match the
// order of the enum's values.
constexpr std::array<const char*, 5> SEITEN = {"Schreiben", "Bauen", "Prüfen", "Zahlen", "Cover"};

// Gives a mark that is on or off; entries without a state use `Haken::Keiner` instead.
Haken haken(bool an) { return an ? Haken::An : Haken::Aus; }

// The id serves only to look up the shortcut. Nothing ties it to `aktion`, so the caller has to
// pass the id of the command that stands for the same request.
MenueEintrag befehl(const Einstellungen& e, Aktion aktion, std::string text, std::string_view id,
                    Haken h = Haken::Keiner) {
  return MenueBefehl{std::move(aktion), std::move(text), kuerzel_anzeigen(tasten_nachschlagen(e, id)), false, h};
}

// The shortcut text stays empty here, whereas `befehl` shows "nicht belegt" for a command that has
// none.
MenueEintrag ohne_befehl(Aktion aktion, std::string text, Haken h = Haken::Keiner, bool warnend = false) {
  return MenueBefehl{std::move(aktion), std::move(text), "", warnend, h};
}

std::vector<MenueEintrag> datei(const MenueLage& l) {
  using namespace aktion;
  const auto& e = l.einstellungen;
  return {befehl(e, OrdnerOeffnen{}, "Ordner mit Buchprojekt öffnen …", "ordner"),
          befehl(e, Speichern{}, "Speichern", "speichern"),
          Trenner{},
          befehl(e, NeuesKapitelDialog{}, "Neues Kapitel …", "neues_kapitel"),
          ohne_befehl(NeuerTeilDialog{}, "Neuer Buchteil …"),
          Trenner{},
          befehl(e, EinstellungenOeffnen{}, "Einstellungen …", "einstellungen"),
          Trenner{},
          ohne_befehl(BeendenAngefragt{}, "Beenden")};
}

// The last two entries are the only ones in these menus with `warnend` set.
std::vector<MenueEintrag> bearbeiten(const MenueLage& l) {
  using namespace aktion;
  const auto& e = l.einstellungen;
  return {befehl(e, SucheOeffnen{false}, "Im Kapitel suchen und ersetzen …", "suche"),
          befehl(e, SucheOeffnen{true}, "In allen Bänden suchen …", "suche_buch"),
          befehl(e, SuchtrefferSpringen{+1}, "Nächster Treffer", "suche_weiter"),
          befehl(e, SuchtrefferSpringen{-1}, "Vorheriger Treffer", "suche_zurueck"),
          Trenner{},
          befehl(e, SprachpruefungStarten{}, "Kapitel auf Sprache prüfen", "pruefen"),
          Trenner{},
          befehl(e, UmbenennenDialog{}, "Kapitel umbenennen …", "umbenennen"),
          befehl(e, KapitelVerschieben{-1}, "Kapitel nach oben schieben", "kapitel_hoch"),
          befehl(e, KapitelVerschieben{+1}, "Kapitel nach unten schieben", "kapitel_runter"),
          ohne_befehl(TeilUmbenennenDialog{}, "Teil umbenennen …"),
          Trenner{},
          ohne_befehl(KapitelLoeschenFragen{}, "Kapitel löschen …", Haken::Keiner, true),
          ohne_befehl(TeilEntfernenFragen{}, "Teil entfernen …", Haken::Keiner, true)};
}

// A style helper is on when its key is in the settings list, wherever it stands there. `nummer`
// has to be a valid index of `STILHELFER_SCHLUESSEL`.
bool stilhelfer_an(const Einstellungen& e, std::size_t nummer) {
  return std::ranges::find(e.stilhelfer, STILHELFER_SCHLUESSEL[nummer]) != e.stilhelfer.end();
}

// The typewriter entry carries the opposite of the mode at the time of building, so a list kept
// beyond a change would ask for the value already set.
std::vector<MenueEintrag> ansicht(const MenueLage& l) {
  using namespace aktion;
  const auto& e = l.einstellungen;
  // In focus mode the marks of the side lists and the details are off even while their own
  // switches are on; the mark of the preview does not depend on it.
  std::vector<MenueEintrag> liste = {
      befehl(e, SeitenleistenUmschalten{}, "Bibliothek und Blattliste", "seitenleiste",
             haken(l.seitenleisten && !l.fokus)),
      befehl(e, VorschauUmschalten{}, "Live-Vorschau", "vorschau", haken(l.vorschau)),
      befehl(e, DetailsUmschalten{}, "Details (Inspektor)", "inspektor", haken(l.details && !l.fokus)),
      Trenner{},
      befehl(e, FokusModusUmschalten{}, "Fokus-Modus", "fokus", haken(l.fokus)),
      befehl(e, SchreibmaschineSetzen{!e.schreibmaschine}, "Schreibmaschinen-Modus", "schreibmaschine",
             haken(e.schreibmaschine)),
      Trenner{},
  };
  // Must stay in the order of `STILHELFER_SCHLUESSEL`: the same number picks the name, the key for
  // the mark and the payload of the request.
  constexpr const char* STILHELFER_NAMEN[] = {"Gedankenstriche", "Füllformeln", "Verbindungswörter",
                                              "Lange Sätze", "Dreierreihen"};
  // The counter has the payload's type because the braces in `StilhelferUmschalten{i}` do not
  // accept an int variable.
  for (std::uint8_t i = 0; i < 5; ++i)
    liste.push_back(ohne_befehl(StilhelferUmschalten{i}, std::string("Stilhelfer: ") + STILHELFER_NAMEN[i],
                                haken(stilhelfer_an(e, i))));
  liste.push_back(ohne_befehl(StilhelferAlleAus{}, "Alle Stilhelfer ausschalten"));
  liste.push_back(Trenner{});
  constexpr const char* SEITEN_BEFEHLE[] = {"bereich1", "bereich2", "bereich3", "bereich4", "bereich5"};
  for (int seite = 0; seite < 5; ++seite)
    liste.push_back(bereich_menueeintrag(e, l.bereich, seite, SEITEN_BEFEHLE[seite]));
  liste.push_back(Trenner{});
  liste.push_back(befehl(e, KapitelBlaettern{+1}, "Nächstes Kapitel", "kapitel_weiter"));
  liste.push_back(befehl(e, KapitelBlaettern{-1}, "Vorheriges Kapitel", "kapitel_zurueck"));
  return liste;
}

std::vector<MenueEintrag> buch(const MenueLage& l) {
  using namespace aktion;
  const auto& e = l.einstellungen;
  return {befehl(e, ZeitleisteOeffnen{}, "Zeitleiste: frühere Stände …", "verlauf"),
          ohne_befehl(PapierkorbOeffnen{}, "Papierkorb …"),
          Trenner{},
          ohne_befehl(BuchdatenDialog{}, "Buchdaten bearbeiten (Titel, Autor, ISBN) …"),
          Trenner{},
          befehl(e, BefehlspaletteOeffnen{}, "Befehle und Kapitel suchen …", "palette")};
}

std::vector<MenueEintrag> hilfe(const MenueLage& l) {
  using namespace aktion;
  // The two address entries share one request type and differ only in the address they carry.
  return {befehl(l.einstellungen, HandbuchOeffnen{}, "Handbuch", "handbuch"),
          ohne_befehl(AdresseOeffnen{homepage}, "Homepage besuchen"),
          ohne_befehl(AdresseOeffnen{kontakt_adresse}, "Kontakt per E-Mail …"),
          Trenner{},
          ohne_befehl(SpendenSeiteOeffnen{}, "☕ Buy me a coffee …"),
          Trenner{},
          ohne_befehl(UeberDialogOeffnen{}, "Über die Zandorel")};
}

}  // namespace

// `seite` has to be 0 to 4. The ids count from 1, so 2 gives the label "Prüfen" and belongs with
// "bereich3".
MenueEintrag bereich_menueeintrag(const Einstellungen& einstellungen, Bereich aktuell, int seite,
                                  std::string_view befehl_id) {
  auto bereich = static_cast<Bereich>(seite);
  return befehl(einstellungen, aktion::BereichWaehlen{bereich}, SEITEN[static_cast<std::size_t>(seite)], befehl_id,
                haken(bereich == aktuell));
}

// Every number other than 0 to 3 gives the help menu, so the result is never an empty list.
std::vector<MenueEintrag> menue_eintraege(const MenueLage& lage, int menue) {
  switch (menue) {
    case 0: return datei(lage);
    case 1: return bearbeiten(lage);
    case 2: return ansicht(lage);
    case 3: return buch(lage);
    default: return hilfe(lage);
  }
}

// With menu 2 open, 2 closes it and 3 opens menu 3. With none open the comparison is false, so the
// menu asked for opens.
std::optional<int> menue_umschalten(std::optional<int> offen, int menue) {
  if (offen == menue) return std::nullopt;
  return menue;
}

// Works only while a menu is open; otherwise all stay closed. Asking for the open one keeps it
// open, where `menue_umschalten` would close it.
std::optional<int> menue_wechseln(std::optional<int> offen, int menue) {
  if (!offen) return std::nullopt;
  return menue;
}

}  // namespace app
