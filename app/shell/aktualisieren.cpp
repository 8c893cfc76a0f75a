#include "app/shell/aktualisieren.hpp"

#include <fmt/format.h>

#include "app/shell/band_oeffnen.hpp"
#include "app/shell/band_schreiben.hpp"
#include "app/shell/beenden.hpp"
#include "app/shell/letzter_ordner.hpp"
#include "app/shell/takt.hpp"
#include "app/shell/tastatur.hpp"

namespace app {

namespace {

namespace n = nachrichten;

struct Arme {
  Anwendung& a;

  Aufgabe operator()(n::BereichWaehlen m) {
    a.bereich = m.bereich;
    return {};
  }
  Aufgabe operator()(n::BandWechseln m) {
    if (auto r = band_wechseln_zu(a, m.band); !r)
      a.status = fmt::format("„{}“ ließ sich nicht öffnen: {}", m.band.name, r.error());
    return {};
  }
  Aufgabe operator()(n::OrdnerOeffnen) {
    return Aufgabe::dialog(oberflaeche::DialogArt::Ordner, "Ordner mit Buchprojekt öffnen", {}, "",
                           [](std::optional<std::filesystem::path> p) { return n::OrdnerGewaehlt{std::move(p)}; });
  }
  Aufgabe operator()(n::OrdnerGewaehlt m) {
    if (!m.ordner) return {};
    auto aufgeloest = ordner_aufloesen(*m.ordner);
    if (!aufgeloest) {
      a.status = aufgeloest.error();
      return {};
    }
    a.baende = std::move(aufgeloest->first);
    if (auto r = band_wechseln_zu(a, aufgeloest->second); !r)
      a.status = r.error();
    else
      letzten_ordner_merken(*m.ordner);
    return {};
  }
  Aufgabe operator()(n::Speichern) {
    const auto ergebnis = band_schreiben(a, std::chrono::seconds(0), true);
    a.status = speichern_meldung(a, ergebnis);
    return {};
  }
  Aufgabe operator()(n::RueckfrageSchliessen) {
    a.rueckfrage.reset();
    a.namensdialog.reset();
    a.ueber_offen = false;
    a.handbuch_offen = false;
    return {};
  }
  Aufgabe operator()(n::RueckfrageKnopfGedrueckt m) {
    std::optional<Rueckfrage> frage = std::move(a.rueckfrage);
    a.rueckfrage.reset();
    if (!frage || m.index >= frage->knoepfe.size()) return {};
    return aktualisieren(a, frage->knoepfe[m.index].nachricht);
  }
  Aufgabe operator()(n::NamensdialogEingabe m) {
    if (a.namensdialog) a.namensdialog->eingabe = std::move(m.text);
    return {};
  }
  Aufgabe operator()(n::TypstTeilWaehlen m) {
    if (a.namensdialog) a.namensdialog->typst = m.typst;
    return {};
  }
  Aufgabe operator()(n::BeendenAngefragt) { return beenden_angefragt(a); }
  Aufgabe operator()(n::SpeichernUndBeenden) {
    if (auto r = band_schreiben(a, std::chrono::seconds(0), true); !r) {
      a.status = fmt::format("Speichern fehlgeschlagen: {}", r.error());
      return {};
    }
    return beenden(a);
  }
  Aufgabe operator()(n::Beenden) { return beenden(a); }
  Aufgabe operator()(n::FensterGeaendert m) {
    a.fenstergroesse = {m.breite, m.hoehe};
    return {};
  }
  Aufgabe operator()(n::Takt m) { return takt(a, m.zeitpunkt.value_or(std::chrono::steady_clock::now())); }
  Aufgabe operator()(n::Tastatur m) {
    if (auto befehl = befehl_zur_taste(a, m.taste)) return aktualisieren(a, std::move(*befehl));
    return {};
  }
};

}  // namespace

Aufgabe aktualisieren(Anwendung& a, Nachricht nachricht) { return std::visit(Arme{a}, std::move(nachricht.v)); }

}  // namespace app
