/*
 * Builds the settings card for local AI rephrasing from the application state alone: the functions
 * read the state and return elements, and a change comes about only through the messages those
 * elements carry. ki_karte works out the recommended model once and hands it to the server block
 * and the model list, so the set-up text and the row labels agree. Two independent facts steer the
 * server part: the result of the last probe of the configured address, and the installation record
 * with the process and the downloaded models. Whichever combination holds decides the text shown
 * and whether a button has a message to send.
 */
#include "app/ui/einstellungen/ki_karte.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/design/design.hpp"
#include "app/design/optik.hpp"
#include "app/fokus_hilfe.hpp"
#include "app/ki/client.hpp"
#include "app/ki/vorlagen.hpp"
#include "app/ki/wahl.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/shell/ki/nachrichten.hpp"
#include "app/ui/zusatz/fokus.hpp"
#include "kern/text/dezimal.hpp"
#include "plattform/oberflaeche/bausteine.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
using oberflaeche::Ausrichtung;
using oberflaeche::Innenabstand;

// Asked anew at each use rather than kept, so a card built after a change of theme takes its
// colours from the table then in force.
const Designfarben& farben() { return aktuelle_farben(); }

El klein(std::string t, float groesse, oberflaeche::Farbe farbe) { return text(std::move(t)).groesse(groesse).farbe(farbe); }

El beschriftung(std::string t) { return klein(std::move(t), 11, farben().text_leise).zeilenhoehe(1.3f); }

El beschriftet(std::string titel, El inhalt) {
  return spalte(elemente(beschriftung(std::move(titel)), std::move(inhalt))).abstand(3);
}

// The message is optional: with nullopt the button is drawn but has nothing to send. serverzustand
// uses this for a server that the workbench holds no process for.
El knopf_klein(std::string titel, std::optional<Nachricht> nachricht) {
  return fokus_knopf(knopf(text(std::move(titel)).groesse(11))
                         .innenabstand(Innenabstand(3, 8))
                         .optik(optik_knopf)
                         .bei_druck_vielleicht(std::move(nachricht)));
}

El knopf_primaer_gross(std::string titel, float waagrecht, Nachricht nachricht) {
  return fokus_knopf(knopf(text(std::move(titel)).groesse(12))
                         .innenabstand(Innenabstand(6, waagrecht))
                         .optik(optik_knopf_primaer)
                         .bei_druck(std::move(nachricht)));
}

// F turns the new switch position into a message. As a template parameter it takes the callers'
// lambdas directly, without a common function type.
template <class F>
El schalter(std::string titel, bool an, F nachricht) {
  return fokus_schalter(umschalter(std::move(titel), an).textgroesse(12).abstand(8).bei_umschalten(std::move(nachricht)));
}

El zeile_mittig(std::vector<El> kinder) { return zeile(std::move(kinder)).ausrichtung_y(Ausrichtung::Mitte); }

// A missing share draws an empty bar instead of none, so the layout stays the same until the first
// figure arrives. Values outside the range are cut off: 1.2 becomes 1.
El balken(std::optional<float> anteil) {
  return fortschritt(0, 1, std::clamp(anteil.value_or(0.0f), 0.0f, 1.0f)).hoehe(fest(4)).optik(optik_fortschritt);
}

// Decimal gigabytes, not 1024-based ones: 7,120,000,000 bytes give 7.12, shown with one decimal
// place. modell_passung divides by the same 1e9, so the label and the shown size rest on one
// measure.
std::string gb_text(const KiModell& m) { return kern::dezimal(static_cast<float>(m.groesse) / 1e9f, 1); }

// Tells only that something answered at the configured address, not who started it. Callers that
// need to know that also look at ki_prozess.
bool probe_erfolgreich(const Anwendung& a) { return std::holds_alternative<ki_server::Erreichbar>(a.ki.ki_server); }

// Compares ids exactly, unlike the check for the active model in modellknopf, which goes through
// modellname_gleich.
bool geladen(const Anwendung& a, const std::string& id) {
  const auto& m = a.ki.ki_installation.geladene_modelle;
  return std::ranges::find(m, id) != m.end();
}

// The line about the configured address, whoever runs the server there. A server that answers can
// still be shown in red: the colour follows `bereit`, which is judged from the server's model list
// and the configured model together.
El statuszeile(const Anwendung& a) {
  El status = [&] {
    if (const auto* e = std::get_if<ki_server::Erreichbar>(&a.ki.ki_server)) {
      const auto stand = ki_server_zustand(e->modelle, a.konfig.ki_modell);
      return klein(stand.text, 11, stand.bereit ? farben().erfolg : farben().gefahr);
    }
    // The failure goes through the same function as the model list, wrapped as the unexpected
    // value, so both outcomes get their wording in one place.
    if (const auto* f = std::get_if<ki_server::NichtErreichbar>(&a.ki.ki_server))
      return klein(ki_server_zustand(std::unexpected(f->text), a.konfig.ki_modell).text, 11, farben().gefahr);
    return klein("Noch nicht abgefragt", 11, farben().text_leise);
  }();
  return zeile_mittig(
      elemente(std::move(status), platz_fuellen(), knopf_klein("Verbindung testen", n::KiServerPruefen{})));
}

// Without a recommendation, be it for want of a hardware record or because no model suits, the
// text names the first offered model. The list must therefore have at least one entry, as front()
// on an empty one is undefined.
std::string einrichten_text(const std::optional<KiModell>& empfohlen) {
  const KiModell& m = empfohlen ? *empfohlen : ki_modelle().front();
  return fmt::format(
      "Die Zandorel richtet alles selbst ein: Sie lädt das KI-Programm llama.cpp (rund 30 MB) und das Sprachmodell „{}“ "
      "({} GB, Lizenz {}) in deinen Benutzerordner (~/.local/share/zandorel). Du brauchst keine Administratorrechte, "
      "beide Dateien werden mit einer Prüfsumme kontrolliert, und die KI läuft nur auf diesem Rechner. Zum Entfernen "
      "genügt es, die Ordner „llama“ und „modelle“ dort zu löschen.",
      m.name, gb_text(m), m.lizenz);
}

// Prefers the configured model and otherwise takes the first downloaded one: with "a" configured
// and "b", "c" on disk the result is "b". At least one model must be downloaded; serverzustand
// ensures this by returning earlier when the list is empty.
std::string startmodell(const Anwendung& a) {
  if (geladen(a, a.konfig.ki_modell)) return a.konfig.ki_modell;
  return a.ki.ki_installation.geladene_modelle.front();
}

// The order of the cases matters. A running download comes first, because during the first set-up
// nothing is installed yet and the set-up button would otherwise stay in place of the progress.
El serverzustand(const Anwendung& a, const std::optional<KiModell>& empfohlen) {
  const auto& ki = a.ki.ki_installation;
  if (ki.laufender_download)
    return spalte(elemente(klein(ki.fortschritt, 11, farben().warnung), balken(ki.anteil))).abstand(6);
  // Program and model are both needed to start a server, so if either is missing the set-up is
  // offered again. Past this point startmodell may rely on a downloaded model.
  if (!ki.installiert || ki.geladene_modelle.empty()) {
    return spalte(elemente(klein(einrichten_text(empfohlen), 11, farben().text_leise),
                           knopf_primaer_gross("KI-Hilfe einrichten", 14, n::KiEmpfehlungHerunterladen{})))
        .abstand(6);
  }
  // Both conditions count: the process shows that the workbench started a server, the probe that
  // one answers. Only then are the model and variant of the process shown, with "?" for an unknown
  // variant.
  if (probe_erfolgreich(a) && ki.ki_prozess) {
    return zeile_mittig(
        elemente(klein(fmt::format("Läuft – Modell „{}“ ({})", ki.ki_prozess->modell, ki.variante.value_or("?")), 11,
                       farben().erfolg),
                 platz_fuellen(), knopf_klein("Beenden", n::KiServerStoppen{})));
  }
  // Something answers, but there is no process of the workbench to stop, so "Beenden" is given no
  // message.
  if (probe_erfolgreich(a)) {
    return zeile_mittig(elemente(klein("Läuft (nicht von der Zandorel gestartet)", 11, farben().erfolg),
                                 platz_fuellen(), knopf_klein("Beenden", std::nullopt)));
  }
  return zeile_mittig(elemente(klein("Der KI-Server läuft nicht.", 11, farben().text_leise), platz_fuellen(),
                               knopf_primaer_gross("Server starten", 12, n::KiServerStarten{startmodell(a)})));
}

// An error stands below the state whatever that state is, so after a failed set-up the reason and
// the button to try again are seen together. The autostart switch needs only the installed
// program, not a downloaded model.
El serverblock(const Anwendung& a, const std::optional<KiModell>& empfohlen) {
  std::vector<El> teile = elemente(abschnitt_titel("KI-Server auf diesem Rechner"), serverzustand(a, empfohlen));
  const auto& ki = a.ki.ki_installation;
  if (ki.ki_fehler) teile.push_back(klein(*ki.ki_fehler, 11, farben().gefahr));
  if (ki.installiert)
    teile.push_back(schalter("Server beim Start der Zandorel mitstarten", a.konfig.ki_autostart,
                             [](bool b) { return n::KiAutostartSetzen{b}; }));
  return spalte(std::move(teile)).abstand(6);
}

// Chooses label and message together; a message left empty makes a button that does nothing. For
// example, while model A downloads, A reads "lädt …", a missing model B still reads
// "Herunterladen", and neither sends anything.
El modellknopf(const Anwendung& a, const KiModell& m) {
  const auto& ki = a.ki.ki_installation;
  const bool laedt = ki.laufender_download.has_value();
  std::string titel;
  std::optional<Nachricht> nachricht;
  // Tested before the download list, so a model served by a server of the user's own also counts
  // as active. Without a successful probe the configured model falls through to the cases below
  // and can be started from there.
  if (probe_erfolgreich(a) && modellname_gleich(m.id, a.konfig.ki_modell)) {
    titel = "aktiv";
  } else if (geladen(a, m.id)) {
    titel = "Verwenden";
    // Starting waits until no download runs and needs the program itself, since a model file may
    // be there without it.
    if (!laedt && ki.installiert) nachricht = n::KiServerStarten{m.id};
  } else {
    // The download record is read only behind `laedt`, which guards the access to the optional.
    titel = laedt && ki.laufender_download->modell == m.id ? "lädt …" : "Herunterladen";
    if (!laedt) nachricht = n::KiModellHerunterladen{m.id};
  }
  return fokus_knopf(knopf(text(std::move(titel)).groesse(10))
                         .innenabstand(Innenabstand(2, 8))
                         .optik(optik_knopf)
                         .bei_druck_vielleicht(std::move(nachricht)));
}

// Returns a flat list instead of a column of its own: one element normally, three while this very
// model downloads. The second line joins its parts with dots, as in "Beschreibung · passt gut ·
// Lizenz Apache-2.0 · heruntergeladen"; without a hardware record the fit and its dot drop out
// together.
std::vector<El> modellzeilen(const Anwendung& a, const KiModell& m, const std::optional<KiModell>& empfohlen) {
  const auto passung = modell_passung(m, a.ki.hardware, empfohlen);
  const std::string zweite =
      fmt::format("{} · {}Lizenz {}{}", m.beschreibung, passung.text ? fmt::format("{} · ", *passung.text) : "", m.lizenz,
                  geladen(a, m.id) ? " · heruntergeladen" : "");
  std::vector<El> teile;
  teile.push_back(
      spalte(elemente(zeile_mittig(elemente(klein(m.name, 12, farben().text),
                                            klein(fmt::format("≈ {} GB", gb_text(m)), 11, farben().text_leise),
                                            modellknopf(a, m)))
                          .abstand(8),
                      klein(zweite, 10, passung.farbe)))
          .abstand(1));
  const auto& ki = a.ki.ki_installation;
  // serverzustand shows the same progress; here it appears only under the row whose id the
  // download names.
  if (ki.laufender_download && ki.laufender_download->modell == m.id) {
    teile.push_back(balken(ki.anteil));
    teile.push_back(klein(ki.fortschritt, 10, farben().warnung));
  }
  return teile;
}

El modellblock(const Anwendung& a, const std::optional<KiModell>& empfohlen) {
  std::vector<El> teile = elemente(abschnitt_titel("Modelle"));
  teile.push_back(klein(a.ki.hardware ? fmt::format("Erkannt: {}", hardware_text(*a.ki.hardware))
                                      : "Der Speicher dieses Rechners ließ sich nicht auslesen; die Größen unten dienen "
                                        "zur Orientierung.",
                        11, farben().text_leise));
  for (const auto& m : ki_modelle()) {
    for (auto& e : modellzeilen(a, m, empfohlen)) teile.push_back(std::move(e));
  }
  // `empfohlen` is also empty when the hardware is unknown, so the record is checked as well.
  // Otherwise the warning would appear on machines whose memory could not be read.
  if (a.ki.hardware && !empfohlen)
    teile.push_back(klein("Für diesen Speicher ist keines der angebotenen Modelle sinnvoll.", 11, farben().warnung));
  return spalte(std::move(teile)).abstand(4);
}

// The selection list returns the displayed name, while the configuration keeps a short key. These
// names must match the ones from ki_vorlagen() letter by letter; a name that matches none becomes
// "eigen".
std::string vorlage_schluessel(std::string_view name) {
  if (name == "Rechtschreibung, Grammatik und Stil") return "stil";
  if (name == "Rechtschreibung und Grammatik") return "grammatik";
  if (name == "Rechtschreibung") return "rechtschreibung";
  return "eigen";
}

El vorlagenwahl(const Einstellungen& k) {
  std::vector<std::string> optionen;
  for (const auto& v : ki_vorlagen()) optionen.emplace_back(v.name);
  optionen.emplace_back("Eigene Aufgabe");
  std::string gewaehlt = "Eigene Aufgabe";
  // "eigen" is the extra option appended above. A stored key that vorlage_finden does not know is
  // shown as "stil", which must therefore exist, as that result is used unchecked.
  if (k.ki_vorlage != "eigen") {
    const auto v = vorlage_finden(k.ki_vorlage);
    gewaehlt = std::string(v ? v->name : vorlage_finden("stil")->name);
  }
  return fokus_auswahl_zeile<Nachricht>("Vorlage", optionen, gewaehlt,
                                        [](std::string name) { return n::KiVorlageSetzen{vorlage_schluessel(name)}; });
}

// Only the user's own task can be edited; for a template its text is merely shown. The fallback to
// "stil" mirrors vorlagenwahl, so the chosen name and the task below it belong together.
El aufgabe(const Einstellungen& k) {
  if (k.ki_vorlage == "eigen") {
    return beschriftet("Eigene Aufgabe (steht hinter dem festen Systemprompt)",
                       textfeld("Aufgabe: Formuliere … um.", k.ki_eigener_prompt)
                           .groesse(12)
                           .innenabstand(Innenabstand(6))
                           .bei_eingabe([](std::string t) { return n::KiEigenerPromptSetzen{std::move(t)}; }));
  }
  const auto v = vorlage_finden(k.ki_vorlage);
  return klein(std::string(v ? v->aufgabe : vorlage_finden("stil")->aufgabe), 11, farben().text_leise);
}

// A slider in steps of 1 beside its value text, under its label.
El regler_zeile(std::string titel, std::uint32_t position, std::uint32_t von, std::uint32_t bis, std::string wert,
                std::function<Nachricht(std::uint32_t)> nachricht) {
  // The slider reports a double. Rounding before the cast turns 2.9999 into 3, where the cast
  // alone would cut it to 2.
  auto r = ::oberflaeche::Bausteine<Nachricht>::regler(von, bis, position, [nachricht](double w) {
             return nachricht(static_cast<std::uint32_t>(std::lround(w)));
           })
               .schritt(1)
               .hoehe(fest(16))
               .optik(optik_regler);
  // The focus wrapper gets position, step and range once more; they have to equal the slider's
  // own.
  El regler = fokus_regler(std::move(r), position, 1, von, bis);
  return beschriftet(std::move(titel),
                     zeile_mittig(elemente(std::move(regler), klein(std::move(wert), 12, farben().text))).abstand(10));
}

// The slider counts tenths: 0.7 gives step 7, 2.0 is held at 15, and negative values give 0. The
// negated comparison also catches NaN, whose conversion to an integer would be undefined.
std::uint32_t temperatur_stellung(float t) {
  const float r = std::round(t * 10.0f);
  if (!(r > 0.0f)) return 0;
  return static_cast<std::uint32_t>(std::min(r, 15.0f));
}

El verhalten(const Einstellungen& k) {
  // Clamped in 64 bits before narrowing, so a huge stored number ends at 5 instead of wrapping
  // round. Only the slider is limited: with 8 stored it stands at 5, and the text beside it still
  // says 8.
  const auto varianten = static_cast<std::uint32_t>(std::clamp<std::uint64_t>(k.ki_varianten, 1, 5));
  return spalte(
             elemente(abschnitt_titel("Aufgabe und Verhalten des Modells"), vorlagenwahl(k), aufgabe(k),
                      regler_zeile("Anzahl der Varianten", varianten, 1, 5, std::to_string(k.ki_varianten),
                                   [](std::uint32_t w) { return Nachricht(n::KiVariantenSetzen{w}); }),
                      regler_zeile("Temperatur (niedrig = zurückhaltend, hoch = freier)",
                                   temperatur_stellung(k.ki_temperatur), 0, 15, kern::dezimal(k.ki_temperatur, 1),
                                   [](std::uint32_t w) { return Nachricht(n::KiTemperaturSetzen{w}); })))
      .abstand(6);
}

}  // namespace

// A model of 7.1 GB needs 9.6 here. With 12 GB of graphics memory it fits; with 8 GB it is slow if
// main memory holds at least 12.6 GB, and too large below that.
Passung modell_passung(const KiModell& modell, const std::optional<Hardware>& hardware,
                       const std::optional<KiModell>& empfohlen) {
  if (!hardware) return {std::nullopt, farben().text_leise};
  const float groesse = static_cast<float>(modell.groesse) / 1e9f;
  const float bedarf = groesse + 2.5f;
  const float grafik = grafikspeicher(*hardware);
  // Without a card or shared memory a small model in main memory counts as fitting.
  if (grafik < bedarf) {
    if (hardware->arbeitsspeicher_gb < bedarf + 3.0f) return {"zu groß für den Speicher", farben().gefahr};
    // With no graphics memory at all, a model of up to 9 GB passes on to the green labels; a card
    // that is too small always means slow.
    if (groesse > 9.0f || grafik != 0.0f) return {"passt, aber langsam", farben().warnung};
  }
  // Comes after the memory checks, so a recommendation cannot hide a warning.
  if (empfohlen && empfohlen->id == modell.id) return {"empfohlen", farben().erfolg};
  return {"passt gut", farben().erfolg};
}

oberflaeche::Element<Nachricht> ki_karte(const Anwendung& a) {
  const auto& k = a.konfig;
  const auto empfohlen = a.ki.hardware ? modell_empfehlen(*a.ki.hardware) : std::nullopt;
  // Both text fields send a message on each input, and the enter key probes the server. The prompt
  // at the end is built with the configured number of variants, so it follows the slider.
  std::vector<El> teile =
      elemente(abschnitt_titel("Umformulieren mit KI (lokal)"),
               schalter("Umformulieren anbieten", k.ki_aktiv, [](bool b) { return n::KiAktivSetzen{b}; }),
               beschriftet("Adresse des KI-Servers (eigener Server: Ollama, LM Studio …)",
                           textfeld(Einstellungen{}.ki_url, k.ki_url)
                               .bei_eingabe([](std::string t) { return n::KiUrlSetzen{std::move(t)}; })
                               .bei_absenden(n::KiServerPruefen{})),
               beschriftet("Modell (bei eigenem Server dessen Modellname)",
                           textfeld("mistral-nemo", k.ki_modell)
                               .bei_eingabe([](std::string t) { return n::KiModellSetzen{std::move(t)}; })
                               .bei_absenden(n::KiServerPruefen{})),
               statuszeile(a), serverblock(a, empfohlen), modellblock(a, empfohlen), verhalten(k),
               abschnitt_titel("Fester Systemprompt (nicht änderbar)"),
               klein(systemprompt("deutsche", k.ki_varianten), 10, farben().text_leise));
  // The promise that the sentence stays on this machine is made only for a local address; for
  // another one the note is left out.
  if (lokale_adresse(k.ki_url)) {
    teile.push_back(klein("Der Satz wird an den KI-Server auf diesem Rechner geschickt und verlässt ihn nicht. Alle "
                          "angebotenen Modelle stehen unter freien Lizenzen (Apache-2.0), die weder die Verwendung "
                          "noch das Urheberrecht an deinem Buch einschränken.",
                          11, farben().text_leise));
  }
  return spalte(std::move(teile)).abstand(6);
}

}  // namespace app
