/*
 * Builds the settings page as layers: a card with header, scrolling content and footer, centred on
 * a darkened backdrop that closes the page when pressed. The page state picks the tab, the tab
 * picks the cards, and the cards read their values from the application state. Nothing is changed
 * here: controls only send messages, and the next view shows their effect. The finished page goes
 * through a store, so it need not be built anew for each view.
 */
#include "app/ui/einstellungen/einstellungen_ansicht.hpp"

#include "app/design/optik.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/shell/bedienung/nachrichten.hpp"
#include "app/ui/einstellungen/karten.hpp"
#include "app/ui/einstellungen/ki_karte.hpp"
#include "app/ui/einstellungen/seiteneingaben.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
using namespace einstellungsseite;
using oberflaeche::Ausrichtung;
using oberflaeche::Innenabstand;

// The index of a label is the numeric value of its EinstellungenSeite, so the order here must
// follow that enum.
constexpr std::array<const char*, 5> REITER = {"Allgemein", "Editor", "Prüfung", "Werkzeuge", "Tastenkürzel"};

El kopfzeile() {
  El schliessen = knopf(text("✕").groesse(13))
                      .innenabstand(Innenabstand(3, 9))
                      .optik(optik_kleiner_knopf(false))
                      .bei_druck(n::EinstellungenSchliessen{});
  return zeile(elemente(
                   text("Einstellungen").groesse(18).zeilenhoehe(1.3f).sans().halbfett().farbe(aktuelle_farben().text),
                   platz_fuellen(), mit_hinweis(std::move(schliessen), "Schließen  ·  Esc")))
      .ausrichtung_y(Ausrichtung::Mitte);
}

// Compares and sends the tab as its index: pressing the third button sends 2, and the button whose
// index equals gewaehlt is drawn as active.
El reiterzeile(EinstellungenSeite gewaehlt) {
  std::vector<El> knoepfe;
  for (std::size_t i = 0; i < REITER.size(); ++i) {
    knoepfe.push_back(knopf(text(REITER[i]).groesse(13))
                          .optik(optik_reiter(static_cast<std::size_t>(gewaehlt) == i))
                          .bei_druck(n::EinstellungenReiterWaehlen{static_cast<std::uint8_t>(i)}));
  }
  return behaelter(zeile(std::move(knoepfe)).abstand(2)).innenabstand(Innenabstand(2)).optik(optik_gruppe);
}

std::vector<El> languagetool_karten(const Anwendung& a) {
  std::vector<El> karten;
  karten.push_back(einstellungen_karte(rechtschreibung_karte(a)));
  karten.push_back(einstellungen_karte(sprachpruefung_karte(a)));
  karten.push_back(einstellungen_karte(server_karte(a)));
  karten.push_back(einstellungen_karte(lokaler_server_karte(a)));
  return karten;
}

// The tab's order: the language-check cards, the AI rephrasing, the guide while it is asked
// for, the book's exceptions last.
std::vector<El> pruefung_karten(const Anwendung& a, bool anleitung) {
  std::vector<El> karten = languagetool_karten(a);
  karten.push_back(einstellungen_karte(ki_karte(a)));
  // Added without einstellungen_karte because the guide already brings its own padded box;
  // wrapping it would draw a frame within a frame.
  if (anleitung) karten.push_back(lt_anleitung_karte(a));
  karten.push_back(einstellungen_karte(ausnahmen_karte(a.sprache.ausnahmen)));
  return karten;
}

// Allgemein leaves the switch and shares the final return, so a value outside the enum also shows
// the first tab instead of an empty page. With no default label, compilers can warn when a new tab
// lacks a case.
std::vector<El> karten(const Anwendung& a, const OffeneEinstellungen& seite) {
  switch (seite.reiter) {
    case EinstellungenSeite::Editor:
      return elemente(einstellungen_karte(darstellung_karte(a.konfig)));
    case EinstellungenSeite::Pruefung: return pruefung_karten(a, seite.lt_anleitung);
    case EinstellungenSeite::Werkzeuge:
      return elemente(einstellungen_karte(werkzeuge_karte(a)));
    case EinstellungenSeite::Tastenkuerzel:
      return elemente(einstellungen_karte(tastenkuerzel_karte(a)));
    case EinstellungenSeite::Allgemein: break;
  }
  return elemente(einstellungen_karte(schreiben_karte(a.konfig)));
}

// "Fertig" sends the same closing message as the cross in the header. There is nothing to confirm
// or save, as changes have already been applied.
El fusszeile() {
  El fertig = knopf(text("Fertig").groesse(13))
                  .innenabstand(Innenabstand(6, 18))
                  .optik(optik_knopf_primaer)
                  .bei_druck(n::EinstellungenSchliessen{});
  El z = zeile(elemente(notiz("Änderungen gelten sofort · Esc schließt", aktuelle_farben().text_leise), platz_fuellen(),
                        std::move(fertig)))
             .ausrichtung_y(Ausrichtung::Mitte);
  return behaelter(std::move(z)).breite(fuellen()).innenabstand(Innenabstand(12, 16)).optik(optik_dialog_fuss);
}

El seite_bauen(const Anwendung& a) {
  // Without page state a default one stands in, so the code below can read the tab and the guide
  // flag without checking.
  const OffeneEinstellungen seite = a.bedienung.einstellungen_seite.value_or(OffeneEinstellungen{});
  El kopf = behaelter(spalte(elemente(kopfzeile(), reiterzeile(seite.reiter))).abstand(14))
                .breite(fuellen())
                .innenabstand(Innenabstand(18, 22, 10, 22));
  El inhalt = behaelter(spalte(karten(a, seite)).abstand(14).breite(fuellen())).breite(fuellen()).innenabstand(Innenabstand(4, 26, 4, 22));
  // Only the cards scroll; header and footer are siblings of this area and stay in view. The id is
  // the same for each tab.
  El rollen = rollbereich(std::move(inhalt)).balken(10, 0, 10).id("einstellungen_inhalt");
  // The size is fixed, so the card doesn't jump when tabs with more or fewer cards are chosen.
  El karte = behaelter(spalte(elemente(std::move(kopf), std::move(rollen), fusszeile())))
                 .breite(fest(720))
                 .hoehe(fest(700))
                 .optik(optik_dialog);
  // The card has to stop presses from passing through, since the mouse area around the whole
  // backdrop closes the page on a left press. Without that, a press on an empty spot of the card
  // would close it too.
  El huelle = behaelter(undurchlaessig(std::move(karte))).breite(fuellen()).hoehe(fuellen()).zentriert().optik(optik_abdunkeln);
  return mausbereich(std::move(huelle)).bei_links(n::EinstellungenSchliessen{});
}

}  // namespace

El einstellungen_ansicht(const Anwendung& a) {
  // seiteneingaben(a) stands for what the page depends on. A card that starts reading another part
  // of the state needs it covered there, or a kept page could show old values.
  return behalten_oder_bauen(a.einstellungen_vorrat, seiteneingaben(a), [&] { return seite_bauen(a); });
}

}  // namespace app
