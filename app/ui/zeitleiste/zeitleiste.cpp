#include "app/ui/zeitleiste/zeitleiste.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "app/design/optik.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/ui/zusatz/dialog.hpp"
#include "app/shell/dialoge/nachrichten.hpp"
#include "app/shell/zeitleiste/stand_beschriftung.hpp"
#include "app/ui/zeitleiste/bausteine.hpp"
#include "app/ui/zeitleiste/papierkorb.hpp"
#include "app/ui/zeitleiste/stand_ansicht.hpp"
#include "kern/text/unicode.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
using oberflaeche::Ausrichtung;

std::optional<std::int64_t> differenz(std::optional<std::uint64_t> neu, std::optional<std::uint64_t> alt) {
  if (!neu || !alt) return std::nullopt;
  return static_cast<std::int64_t>(*neu) - static_cast<std::int64_t>(*alt);
}

// The entry's words against the next older entry's.
std::optional<std::int64_t> stand_differenz(const Zeitleiste& z, std::size_t i) {
  if (i + 1 >= z.staende.size()) return std::nullopt;
  return differenz(z.staende[i].wortzahl, z.staende[i + 1].wortzahl);
}

El kopf(const Zeitleiste& z) {
  const Designfarben& f = aktuelle_farben();
  const std::string korb = z.papierkorb.empty() ? std::string("Papierkorb") : fmt::format("Papierkorb ({})", z.papierkorb.size());
  El reiter = zeile({reiter_knopf(!z.papierkorb_ansicht, fmt::format("Stände ({})", z.staende.size()),
                                  n::PapierkorbAnsichtSetzen{false}),
                     reiter_knopf(z.papierkorb_ansicht, korb, n::PapierkorbAnsichtSetzen{true})})
                  .abstand(4);
  return zeile({text("Zeitleiste").groesse(17).sans().halbfett().farbe(f.text),
                text(fmt::format("· {}", z.kapitel_titel)).groesse(14).farbe(f.text_leise), std::move(reiter),
                platz_fuellen(), knopf_neutral("Schließen  Esc", n::RueckfrageSchliessen{})})
      .abstand(10)
      .ausrichtung_y(Ausrichtung::Mitte)
      .innenabstand({14, 20});
}

El jetzt_zeile(const Zeitleiste& z, std::uint64_t skala) {
  const Designfarben& f = aktuelle_farben();
  const std::uint64_t woerter = kern::woerter_zaehlen(z.jetzt_text);
  const auto d = z.staende.empty() ? std::nullopt : differenz(woerter, z.staende.front().wortzahl);
  El beschriftung = spalte({text(z.ungespeichert ? "Jetzt · ungespeichert" : "Jetzt").groesse(13).halbfett(),
                            leiser_text(woerter_text(woerter), 11)})
                        .abstand(1);
  return zeile({text("●").groesse(10).farbe(f.akzent), std::move(beschriftung), platz_fuellen(),
                wortdifferenz_anzeige(d.has_value(), d.value_or(0), skala)})
      .abstand(10)
      .ausrichtung_y(Ausrichtung::Mitte)
      .innenabstand({7, 10});
}

El sitzungszeile(const Zeitleiste& z, const Sitzung& s, std::uint64_t skala) {
  std::int64_t summe = 0;
  for (std::size_t i = s.erster; i < s.ende; ++i) summe += stand_differenz(z, i).value_or(0);
  const bool offen = z.offene_sitzungen.contains(s.erster);
  const std::string titel = fmt::format("Schreibsitzung {}–{}", uhrzeit_text(z.staende[s.ende - 1].zeit),
                                        uhrzeit_text(z.staende[s.erster].zeit));
  El inhalt = zeile({text(offen ? "▾" : "▸").groesse(12).farbe(aktuelle_farben().text_leise).breite(fest(12)),
                     spalte({text(titel).groesse(13), leiser_text(fmt::format("{} Stände", s.ende - s.erster), 11)})
                         .abstand(1),
                     platz_fuellen(), wortdifferenz_anzeige(true, summe, skala)})
                  .abstand(10)
                  .ausrichtung_y(Ausrichtung::Mitte);
  return knopf(std::move(inhalt))
      .breite(fuellen())
      .innenabstand({7, 10})
      .optik(optik_kartenzeile(false))
      .bei_druck(n::SitzungUmschalten{s.erster});
}

El staende_liste(const Zeitleiste& z, std::uint64_t skala) {
  std::vector<El> zeilen;
  zeilen.push_back(jetzt_zeile(z, skala));
  if (z.staende.empty()) {
    zeilen.push_back(leiser_text("Noch keine früheren Stände. Sie entstehen, sobald du speicherst und sich der Text "
                                 "geändert hat.",
                                 12)
                         .innenabstand({0, 10}));
    return spalte(std::move(zeilen)).abstand(2).innenabstand(10);
  }
  const auto jetzt = std::chrono::system_clock::now();
  std::string letzte_ueberschrift;
  for (const Sitzung& s : sitzungen_bilden(z.staende)) {
    std::string ueberschrift = tagesabschnitt(z.staende[s.erster].zeit, jetzt);
    if (ueberschrift != letzte_ueberschrift)
      zeilen.push_back(behaelter(abschnitt_titel(ueberschrift)).innenabstand({12, 10, 4, 10}));
    letzte_ueberschrift = std::move(ueberschrift);
    if (s.ende - s.erster == 1) {
      zeilen.push_back(sitzung_ansicht(z, s.erster, false, skala));
      continue;
    }
    zeilen.push_back(sitzungszeile(z, s, skala));
    if (!z.offene_sitzungen.contains(s.erster)) continue;
    for (std::size_t i = s.erster; i < s.ende; ++i) zeilen.push_back(sitzung_ansicht(z, i, true, skala));
  }
  return spalte(std::move(zeilen)).abstand(2).innenabstand(10);
}

// The two buttons need a little more than the 302 the footer leaves them in the sans face: a
// row that wraps puts the second under the first instead of breaking its label.
El staende_fuss(const Zeitleiste& z) {
  El knoepfe = umbruchzeile({knopf_neutral("Aufräumen …", n::AufraeumenFragen{}),
                             knopf_neutral("Im Dateimanager zeigen", n::SicherungsordnerZeigen{})})
                   .abstand(6)
                   .breite(fuellen());
  El spalte_el = spalte({leiser_text(fmt::format("{} Stände · {} belegt", z.anzahl_staende, standgroesse_text(z.belegt)), 11),
                         std::move(knoepfe)})
                     .abstand(8);
  return behaelter(std::move(spalte_el)).breite(fuellen()).innenabstand({10, 14}).optik(optik_dialog_fuss);
}

El staende_reiter(const Zeitleiste& z) {
  const std::uint64_t skala = wortskala(z);
  El liste = spalte({rollbereich(staende_liste(z, skala)), staende_fuss(z)}).breite(fest(330)).hoehe(fuellen());
  return zeile({std::move(liste), trennlinie_senkrecht(), stand_ansicht(z)}).breite(fuellen()).hoehe(fuellen());
}

}  // namespace

std::uint64_t wortskala(const Zeitleiste& z) {
  std::uint64_t skala = 0;
  for (std::size_t i = 0; i < z.staende.size(); ++i)
    if (auto d = stand_differenz(z, i)) skala = std::max(skala, static_cast<std::uint64_t>(std::llabs(*d)));
  return skala;
}

El sitzung_ansicht(const Zeitleiste& z, std::size_t index, bool kompakt, std::uint64_t skala) {
  const Designfarben& f = aktuelle_farben();
  const kern::Stand& s = z.staende[index];
  const bool gewaehlt = z.auswahl == index;
  const std::string wann = kompakt ? uhrzeit_text(s.zeit) : datum_text(s.zeit);
  const std::string art = s.ist_snapshot ? std::string("Automatisch gesichert") : fmt::format("Sicherung Nr. {}", s.nummer);
  std::string zweite = s.wortzahl ? fmt::format("{} · {}", art, woerter_text(*s.wortzahl)) : fmt::format("{} · Kapitel fehlt", art);
  if (s.name) zweite = fmt::format("{} · {}", wann, zweite);
  const std::string erste = s.name ? fmt::format("★ {}", *s.name) : wann;
  const auto d = stand_differenz(z, index);
  std::vector<El> teile;
  if (kompakt) teile.push_back(platz_breite(fest(18)));
  teile.push_back(text(gewaehlt ? "●" : "○").groesse(10).farbe(f.akzent));
  teile.push_back(spalte({text(erste).groesse(13), leiser_text(std::move(zweite), 11)}).abstand(1));
  teile.push_back(platz_fuellen());
  teile.push_back(wortdifferenz_anzeige(d.has_value(), d.value_or(0), skala));
  return knopf(zeile(std::move(teile)).abstand(10).ausrichtung_y(Ausrichtung::Mitte))
      .breite(fuellen())
      .innenabstand({7, 10})
      .optik(optik_kartenzeile(gewaehlt))
      .bei_druck(n::StandWaehlen{index});
}

El zeitleiste_ansicht(const Zeitleiste& z, float breite, float hoehe) {
  const float b = std::min(std::max(breite - 48, 560.0F), 1140.0F);
  const float h = std::min(std::max(hoehe - 64, 420.0F), 780.0F);
  El koerper = z.papierkorb_ansicht ? papierkorb_reiter(z) : staende_reiter(z);
  El karte = behaelter(spalte({kopf(z), trennlinie(), std::move(koerper)}).breite(fuellen()).hoehe(fuellen()))
                 .breite(fest(b))
                 .hoehe(fest(h))
                 .optik(optik_dialog);
  return modal_huelle(std::move(karte), 30);
}

}  // namespace app
