/*
 * Shows the style editor as a view of a.stil: it reads the current style, the edited element and
 * the sample pages, and each control answers with a message instead of changing anything itself.
 * The element key decides which fields feldzeilen lists, and feldart decides which control a field
 * gets. An edit leaves as StilFeldSetzen with the field name and its text, where an empty text
 * stands for the default. The active preset is found by comparing whole styles, not remembered.
 */
#include "app/ui/bauen/vorlage.hpp"

#include <algorithm>

#include "app/design/optik.hpp"
#include "app/shell/stil/nachrichten.hpp"
#include "plattform/oberflaeche/bausteine.hpp"
#include "kern/text/unicode.hpp"
#include "satz/buchbau/mod/voreinstellungen.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
using oberflaeche::Ausrichtung;
using oberflaeche::Innenabstand;

constexpr const char* gestaltung_titel = " Gestaltung (Überschriften, Rubriken, Code, Zitate, Tabellen, Abbildungen, Kästen …)";

El beschriftung(std::string_view t) {
  return text(std::string(t)).groesse(11).zeilenhoehe(1.3f).farbe(aktuelle_farben().text_leise).breite(fest(130));
}

El notiz(std::string_view t) {
  return text(std::string(t)).groesse(10).zeilenhoehe(1.3f).farbe(aktuelle_farben().text_leise);
}

El mittig(El e) { return std::move(e).ausrichtung_y(Ausrichtung::Mitte); }

template <class F>
El liste(std::vector<std::string> eintraege, std::optional<std::string> gewaehlt, F bei_wahl) {
  return auswahl(std::move(eintraege), gewaehlt, std::move(bei_wahl))
      .textgroesse(12)
      .innenabstand(Innenabstand(4, 8))
      .optik(optik_auswahl)
      .listen_optik(optik_auswahl_liste);
}

El umschaltknopf(bool offen) {
  return knopf(text(std::string(offen ? "▾" : "▸") + gestaltung_titel).groesse(13).zeilenhoehe(1.3f))
      .innenabstand(Innenabstand(6, 10))
      .optik(optik_knopf)
      .bei_druck(n::MusterUmschalten{});
}

El vorlagenblock(const Anwendung& a) {
  const auto vorlagen = satz::voreinstellungen();
  // Once the style differs from each preset in a single field, aktiv is empty: the list then shows
  // its placeholder and the general description stays in place.
  const auto aktiv = aktive_vorlage(a.stil.satzstil);
  std::vector<std::string> namen;
  std::string beschreibung =
      "Eine Vorlage ersetzt die aktuelle Gestaltung; danach lässt sich jedes Element weiter ändern (die Vorlage selbst "
      "bleibt unverändert).";
  for (const auto& v : vorlagen) {
    namen.push_back(v.name);
    if (aktiv && *aktiv == v.name) beschreibung = v.beschreibung;
  }
  El wahl = liste(std::move(namen), aktiv, [](const std::string& name) { return n::VoreinstellungWaehlen{name}; })
                .platzhalter("Eigene Gestaltung");
  return spalte({mittig(zeile({beschriftung("Vorlage"), std::move(wahl)}).abstand(8)), notiz(beschreibung)}).abstand(4);
}

// An empty key stands for "text". The pick list and the field rows both ask here, so they agree on
// the element being edited.
std::string bearbeitet(const Anwendung& a) { return a.stil.stil_element.empty() ? "text" : a.stil.stil_element; }

El elementzeile(const Anwendung& a) {
  std::vector<std::string> labels;
  std::optional<std::string> gewaehlt;
  const std::string schluessel = bearbeitet(a);
  for (const auto& [key, label] : stil_elemente()) {
    labels.emplace_back(label);
    if (key == schluessel) gewaehlt = std::string(label);
  }
  // The list hands back the visible label, so the label is looked up in the second half of the
  // pairs and its key is sent. This needs distinct labels in stil_elemente, since of two equal
  // ones the first would win. A label that is not found falls back to "text".
  El wahl = liste(std::move(labels), gewaehlt, [](const std::string& label) {
    const auto& el = stil_elemente();
    const auto f = std::ranges::find(el, std::string_view(label), &std::pair<std::string_view, std::string_view>::second);
    return n::StilElementWaehlen{std::string(f == el.end() ? "text" : f->first)};
  });
  return mittig(zeile({beschriftung("Element"), std::move(wahl)}).abstand(8));
}

enum class Feldart { Text, Farbe, JaNein, Seite };

// Names are compared whole, so "kopf" is a yes/no field while "kopf_fuellung" is a colour. A name
// not listed becomes a plain text field; a new colour or switch field has to be entered here to
// get its own control.
Feldart feldart(std::string_view feld) {
  if (feld == "textfarbe" || feld == "fuellung" || feld == "rand" || feld == "kopf_fuellung" || feld == "kopf_farbe")
    return Feldart::Farbe;
  if (feld == "fett" || feld == "kursiv" || feld == "kopf" || feld == "zeilennummern") return Feldart::JaNein;
  if (feld == "rand_seite") return Feldart::Seite;
  return Feldart::Text;
}

El eingabe(std::string feld, const std::string& wert) {
  return textfeld("Standard", wert).groesse(12).innenabstand(5).bei_eingabe([feld](std::string t) {
    return n::StilFeldSetzen{feld, std::move(t)};
  });
}

// The swatch is filled only by a colour that reads; a text that is no colour turns its border
// to the danger colour, an empty one keeps the plain border.
El farbfeld(const std::string& wert) {
  const auto farbe = satz::farbe_parsen(wert);
  // The channels are scaled from 0 … 255 to 0 … 1, so 51 becomes 0.2.
  const Farbe fuellung = farbe ? Farbe{farbe->rot / 255.0f, farbe->gruen / 255.0f, farbe->blau / 255.0f, 1} : oberflaeche::transparent;
  const bool gueltig = farbe.has_value() || kern::trimmen(wert).empty();
  return behaelter(platz()).breite(fest(24)).hoehe(fest(24)).optik(optik_farbfeld(fuellung, gueltig, 3));
}

El wahlfeld(std::string feld, const std::string& wert, std::vector<std::string> eintraege) {
  // The lookup has to come before eintraege is moved away. An empty value or one outside the list
  // shows as "Standard" without a message being sent; picking "Standard" sends an empty text, not
  // the word.
  const bool bekannt = std::ranges::find(eintraege, wert) != eintraege.end();
  return liste(std::move(eintraege), bekannt ? wert : std::string("Standard"), [feld](const std::string& t) {
    return n::StilFeldSetzen{feld, t == "Standard" ? std::string() : t};
  });
}

El steuerung(std::string_view feld, const std::string& wert) {
  const std::string f(feld);
  switch (feldart(feld)) {
  case Feldart::Farbe: return mittig(zeile({eingabe(f, wert), farbfeld(wert)}).abstand(6));
  case Feldart::JaNein: return wahlfeld(f, wert, {"Standard", "ja", "nein"});
  case Feldart::Seite: return wahlfeld(f, wert, {"Standard", "links", "rundum", "keine"});
  case Feldart::Text: break;
  }
  return eingabe(f, wert);
}

El feldzeilen(const Anwendung& a) {
  const std::string element = bearbeitet(a);
  // The format is read once for the element and each field's text is taken from it by name; the
  // rows follow the order of satz::stil_felder.
  const satz::Format format = satz::stil_format(a.stil.satzstil, element);
  std::vector<El> zeilen;
  for (std::string_view feld : satz::stil_felder(element)) {
    const auto [label, hinweis] = satz::feld_beschriftung(feld);
    El feld_el = behaelter(steuerung(feld, satz::format_wert(format, feld))).breite(fest(220));
    zeilen.push_back(mittig(zeile({beschriftung(label), std::move(feld_el), notiz(hinweis)}).abstand(8)));
  }
  return spalte(std::move(zeilen)).abstand(6);
}

El ruecksetzer() {
  auto k = [](const char* t, bool alle) {
    return knopf(text(t).groesse(11).zeilenhoehe(1.3f)).innenabstand(Innenabstand(4, 10)).optik(optik_knopf).bei_druck(n::StilZuruecksetzen{alle});
  };
  return zeile({k("Dieses Element zurücksetzen", false), k("Alles zurücksetzen", true)}).abstand(8);
}

El musterseite(const Anwendung& a) {
  // A page that is there takes precedence over an error, so muster_fehler shows only while there
  // is no page, and with neither the waiting text appears. Of several pages the first is drawn.
  El inhalt = !a.stil.muster_seiten.empty()
                  ? bild_raster(a.stil.muster_seiten.front()).breite(fest(330))
                  : text(a.stil.muster_fehler.empty() ? std::string("Musterseite wird gesetzt …") : a.stil.muster_fehler)
                        .groesse(11)
                        .zeilenhoehe(1.3f)
                        .farbe(aktuelle_farben().text_leise);
  return behaelter(std::move(inhalt)).innenabstand(4).optik(optik_eingelassen);
}

}  // namespace

// The views point at string literals and the list is static, so the returned reference and the
// views in it stay valid after the call. The keys are the ones passed on to satz::stil_format and
// satz::stil_felder.
const std::vector<std::pair<std::string_view, std::string_view>>& stil_elemente() {
  static const std::vector<std::pair<std::string_view, std::string_view>> elemente{
      {"text", "Fließtext"},
      {"h1", "Teil-Überschrift (H1)"},
      {"h2", "Kapitelüberschrift (H2)"},
      {"h3", "Abschnitt (H3)"},
      {"h4", "Unterabschnitt (H4)"},
      {"rubrik", "Rubrik (H3 mit Balken, z. B. „Bughunter“)"},
      {"zitat", "Zitat (> …)"},
      {"codeblock", "Codeblock (``` …)"},
      {"code", "Code im Text (`…`)"},
      {"tabelle", "Tabelle"},
      {"abbildung", "Abbildung (![…](…))"},
      {"info", "Kasten: info"},
      {"hinweis", "Kasten: hinweis"},
      {"tipp", "Kasten: tipp"},
      {"merke", "Kasten: merke"},
      {"wichtig", "Kasten: wichtig"},
      {"warnung", "Kasten: warnung"},
      {"beispiel", "Kasten: beispiel"},
      {"kaesten", "Alle Kästen: Form"},
  };
  return elemente;
}

std::optional<std::string> aktive_vorlage(const satz::Satzstil& stil) {
  for (auto& v : satz::voreinstellungen())
    if (v.stil == stil) return v.name;
  return std::nullopt;
}

El vorlage_ansicht(const Anwendung& a) {
  // While the editor is closed only the toggle is built, and the presets, fields and sample are
  // not read.
  if (!a.stil.muster_offen) return umschaltknopf(false);
  El steuerspalte = spalte({vorlagenblock(a), elementzeile(a), feldzeilen(a), ruecksetzer(),
                            kontrollkasten("Muster in Farbe (Web-PDF); aus = Graustufen wie im Druck", a.stil.muster_farbig)
                                .textgroesse(12)
                                .bei_umschalten([](bool an) { return n::MusterFarbeSetzen{an}; }),
                            notiz("Leere Felder behalten das Tessamund-Layout. Farben als #rrggbb; im Graudruck werden sie "
                                  "zu Grau. Gespeichert in .zandorel/satzstil.json und gilt für beide Druck-PDFs.")})
                        .abstand(8);
  El reihe = zeile({std::move(steuerspalte), musterseite(a)}).abstand(14).ausrichtung_y(Ausrichtung::Anfang);
  return spalte({umschaltknopf(true), std::move(reihe)}).abstand(8);
}

}  // namespace app
