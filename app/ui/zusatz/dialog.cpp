#include "app/ui/zusatz/dialog.hpp"

#include <array>
#include <string_view>

#include "app/design/design.hpp"
#include "app/design/optik.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/ui/zusatz/fokus.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

bool gefaehrlich(std::string_view beschriftung) {
  constexpr std::array<std::string_view, 4> gefahr{"Trotzdem beenden", "Entfernen", "Verwerfen", "Löschen"};
  for (std::string_view g : gefahr)
    if (beschriftung == g) return true;
  return false;
}

template <class O>
El dialogknopf(std::string beschriftung, Nachricht n, float waagrecht, O optik) {
  return fokus_knopf(knopf(text(std::move(beschriftung)).groesse(13).zeilenhoehe(1.3F))
                         .innenabstand({6, waagrecht})
                         .optik(optik)
                         .bei_druck(std::move(n)));
}

El kopf(std::string titel, std::optional<std::string> erklaerung, std::optional<El> inhalt) {
  const Designfarben& f = aktuelle_farben();
  std::vector<El> zeilen;
  zeilen.push_back(text(std::move(titel)).groesse(17).zeilenhoehe(1.3F).sans().halbfett().farbe(f.text));
  if (erklaerung) zeilen.push_back(text(std::move(*erklaerung)).groesse(12).zeilenhoehe(1.3F).farbe(f.text_leise));
  if (inhalt) {
    zeilen.push_back(platz_hoehe(oberflaeche::fest(6)));
    zeilen.push_back(std::move(*inhalt));
  }
  return behaelter(spalte(std::move(zeilen)).abstand(6)).innenabstand({22, 24, 18, 24});
}

El fuss(std::string hinweis, std::vector<El> knoepfe) {
  std::vector<El> teile;
  teile.push_back(text(std::move(hinweis)).groesse(11).zeilenhoehe(1.3F).farbe(aktuelle_farben().text_leise));
  teile.push_back(platz_fuellen());
  for (El& k : knoepfe) teile.push_back(std::move(k));
  return behaelter(zeile(std::move(teile)).abstand(8).ausrichtung_y(oberflaeche::Ausrichtung::Mitte))
      .breite(fuellen())
      .innenabstand({12, 16})
      .optik(optik_dialog_fuss);
}

}  // namespace

El knopf_primaer(std::string beschriftung, Nachricht n) {
  return dialogknopf(std::move(beschriftung), std::move(n), 16, optik_knopf_primaer);
}

El knopf_neutral(std::string beschriftung, Nachricht n) {
  return dialogknopf(std::move(beschriftung), std::move(n), 14, optik_knopf);
}

std::vector<El> dialog_knoepfe(const std::vector<RueckfrageKnopf>& knoepfe, std::size_t erster) {
  std::vector<El> aus;
  for (std::size_t i = 0; i < knoepfe.size(); ++i) {
    const RueckfrageKnopf& k = knoepfe[i];
    Nachricht n = nachrichten::RueckfrageKnopfGedrueckt{erster + i};
    if (gefaehrlich(k.beschriftung))
      aus.push_back(dialogknopf(k.beschriftung, std::move(n), 14, optik_gefahr));
    else if (k.hervorgehoben)
      aus.push_back(knopf_primaer(k.beschriftung, std::move(n)));
    else
      aus.push_back(knopf_neutral(k.beschriftung, std::move(n)));
  }
  return aus;
}

El modal_huelle(El inhalt, float top_abstand) {
  return modal_huelle(std::move(inhalt), top_abstand, nachrichten::RueckfrageSchliessen{});
}

// The opaque wrapper keeps the card's width, so that the backdrop can centre it.
El modal_huelle(El inhalt, float top_abstand, Nachricht bei_hintergrund) {
  const oberflaeche::Masse masse = inhalt.k.masse;
  El karte = undurchlaessig(std::move(inhalt));
  karte.k.masse.breite = masse.breite;
  karte.k.masse.max_breite = masse.max_breite;
  return mausbereich(behaelter(std::move(karte))
                         .breite(fuellen())
                         .hoehe(fuellen())
                         .innenabstand({top_abstand, 0, 0, 0})
                         .ausrichtung_x(oberflaeche::Ausrichtung::Mitte)
                         .ausrichtung_y(oberflaeche::Ausrichtung::Anfang)
                         .optik(optik_abdunkeln))
      .bei_links(std::move(bei_hintergrund));
}

El dialog_rahmen(std::string titel, std::optional<std::string> erklaerung, std::optional<El> inhalt,
                 std::string hinweis, float breite, float top_abstand, std::vector<El> knoepfe) {
  El karte = behaelter(spalte({kopf(std::move(titel), std::move(erklaerung), std::move(inhalt)),
                               fuss(std::move(hinweis), std::move(knoepfe))}))
                 .max_breite(breite)
                 .optik(optik_dialog);
  return modal_huelle(std::move(karte), top_abstand);
}

El dialog_karte(El spalte_el, float breite, float top_abstand) {
  return modal_huelle(behaelter(std::move(spalte_el)).innenabstand(22).max_breite(breite).optik(optik_dialog),
                      top_abstand);
}

}  // namespace app
