#include "app/main/ueber_dialog.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "app/design/optik.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/ui/zusatz/dialog.hpp"
#include "app/main/eingebettet.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/shell/pruefen/nachrichten.hpp"
#include "app/ui/zusatz/fokus.hpp"
#include "app/version.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
using oberflaeche::Farbe;
using oberflaeche::Innenabstand;

El schrift(std::string t, float groesse, Farbe farbe) {
  return text(std::move(t)).groesse(groesse).zeilenhoehe(1.3f).farbe(farbe);
}

// Shared form of the dialog's small buttons; link_knopf and the manual button differ only in label
// and message, so size, padding and focus handling are changed here for both.
El kleiner_knopf(std::string beschriftung, Nachricht nachricht) {
  return fokus_knopf(knopf(text(std::move(beschriftung)).groesse(12).zeilenhoehe(1.3f))
                         .innenabstand(Innenabstand(5, 12))
                         .optik(optik_knopf)
                         .bei_druck(std::move(nachricht)));
}

El kopf() {
  const auto& f = aktuelle_farben();
  return zeile({bild(fenstersymbol_png()).breite(fest(76)).hoehe(fest(76)),
                spalte({schrift(programmname, 30, f.text).halbfett(), schrift(versionstext, 13, f.text_leise),
                        schrift("Schreibwerkzeug für technische Bücher", 13, f.text)})
                    .abstand(3)})
      .abstand(20);
}

El unterstuetzen() {
  El knopf_el = fokus_knopf(knopf(text("☕ Buy me a coffee").groesse(14).zeilenhoehe(1.3f).halbfett())
                                .innenabstand(Innenabstand(7, 18))
                                .optik(optik_unterstuetzen)
                                .bei_druck(n::SpendenSeiteOeffnen{}));
  El absatz = schrift("Zandorel ist ein Ein-Personen-Projekt. Wenn dir das Werkzeug beim Schreiben hilft, freue ich mich über "
                      "einen Kaffee – er hält die Arbeit an neuen Funktionen am Laufen.",
                      12, aktuelle_farben().text);
  return behaelter(spalte({std::move(absatz), std::move(knopf_el)}).abstand(8))
      .innenabstand(Innenabstand(14))
      .optik(optik_karte)
      .breite(fuellen());
}

// Reads the component list as one entry per line, name and licence split by the first tab. For
// "foo\tMIT\n\nbar" the first entry ends at 7, the empty line at 8 is skipped, and "bar" has no
// tab and so gets an empty licence; the heading then shows 2.
El bausteine() {
  const auto& f = aktuelle_farben();
  std::vector<El> zeilen;
  std::size_t anzahl = 0;
  const std::string_view liste = komponenten_text();
  for (std::size_t anfang = 0; anfang < liste.size();) {
    // Without a closing newline find gives npos, which min turns into the end of the list, so the
    // last line is still read and the next anfang ends the loop.
    const std::size_t ende = std::min(liste.find('\n', anfang), liste.size());
    const std::string_view eintrag = liste.substr(anfang, ende - anfang);
    anfang = ende + 1;
    if (eintrag.empty()) continue;
    ++anzahl;
    // The same clamp makes an entry without a tab all name.
    const std::size_t tab = std::min(eintrag.find('\t'), eintrag.size());
    const std::string_view lizenz = tab < eintrag.size() ? eintrag.substr(tab + 1) : std::string_view();
    zeilen.push_back(zeile({text(std::string(eintrag.substr(0, tab))).groesse(10).zeilenhoehe(1.3f),
                            schrift(std::string(lizenz), 10, f.text_leise)})
                         .abstand(8));
  }
  // The fixed height keeps a long list scrolling inside its box instead of stretching the dialog.
  El kasten = behaelter(rollbereich(spalte(std::move(zeilen))).hoehe(fest(190)).balken(10, 0, 10))
                  .innenabstand(Innenabstand(8))
                  .optik(optik_eingelassen)
                  .breite(fuellen());
  // The count comes from the loop, since zeilen has already been moved into the box here.
  return spalte({schrift(fmt::format("Open-Source-Bausteine ({}), jeweils unter ihrer eigenen Lizenz", anzahl), 12, f.text).halbfett(),
                 std::move(kasten)})
      .abstand(6);
}

}  // namespace

El link_knopf(std::string beschriftung, std::string adresse) {
  return kleiner_knopf(std::move(beschriftung), n::LinkOeffnen{std::move(adresse)});
}

El ueber_dialog() {
  const auto& f = aktuelle_farben();
  El links = zeile({link_knopf("Homepage", homepage), kleiner_knopf("Handbuch", n::HandbuchOeffnen{}),
                    link_knopf("Kontakt", kontakt_adresse)})
                 .abstand(8);
  return dialog_karte(spalte({kopf(), std::move(links), unterstuetzen(), trennlinie(),
                              schrift("© 2024–2026 Zandorel. Alle Rechte vorbehalten; die Bausteine unten gehören ihren "
                                      "Urheberinnen und Urhebern.",
                                      12, f.text),
                              bausteine()})
                          .abstand(12),
                      720, 40);
}

}  // namespace app
