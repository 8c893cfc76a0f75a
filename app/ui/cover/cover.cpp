/*
 * Lays out the cover editor in one scroll area: inputs on the left, previews, portal checks and
 * export results on the right. It draws from the application state and keeps nothing itself;
 * inputs go out as messages. Text and colour fields share CoverFeldSetzen and the sliders share
 * CoverReglerSetzen, told apart by a number, so these numbers must match the code that handles
 * them. The page count from cover_seiten feeds the image sizes on the left as well as the spine
 * and cover checks on the right.
 */
#include "app/ui/cover/cover.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "kern/text/dezimal.hpp"

#include "app/fokus_hilfe.hpp"
#include "app/design/design.hpp"
#include "app/design/optik.hpp"
#include "app/shell/cover/cover_arme.hpp"
#include "app/shell/bau/nachrichten.hpp"
#include "app/shell/cover/nachrichten.hpp"
#include "app/shell/einstellungen/nachrichten.hpp"
#include "app/ui/zusatz/bausteine.hpp"
#include "app/ui/zusatz/fokus.hpp"
#include "kern/cover/bild.hpp"
#include "kern/cover/svg.hpp"
#include "kern/io/datei.hpp"
#include "kern/text/unicode.hpp"
#include "plattform/oberflaeche/bausteine.hpp"
#include "satz/buchbau/barcode.hpp"

namespace app {

namespace {

OBERFLAECHE_BAUSTEINE(Nachricht)

namespace n = nachrichten;
using oberflaeche::Ausrichtung;
using oberflaeche::Innenabstand;

const Designfarben& farben() { return aktuelle_farben(); }

El leise(std::string t, float groesse = 11) { return text(std::move(t)).groesse(groesse).farbe(farben().text_leise); }

El abschnitt(std::string titel, El inhalt) {
  return spalte({text(std::move(titel)).groesse(12).farbe(farben().akzent), std::move(inhalt)}).abstand(8);
}

// The number feld names the target of the input: 0 to 3 are the text lines, 15 is the page count,
// and 4 to 14 belong to the colours in farbfeld. It goes into the message and the element id, so
// two fields must not share one.
El beschriftetes_feld(std::string beschriftung, std::string wert, std::uint8_t feld) {
  El eingabe = textfeld("", std::move(wert)).id(fmt::format("cover-feld-{}", feld)).groesse(13).innenabstand(Innenabstand(6, 6)).bei_eingabe([feld](std::string t) {
    return n::CoverFeldSetzen{std::move(t), feld};
  });
  return spalte({text(std::move(beschriftung)).groesse(11).zeilenhoehe(1.3f).farbe(farben().text_leise), std::move(eingabe)})
      .abstand(3);
}

// "#abc" or "#aabbcc" as a colour; nothing for any other text.
std::optional<oberflaeche::Farbe> farbe_lesen(std::string_view text) {
  // With an empty fallback, an empty result means that the text is no colour. After that check the
  // string is taken to be a # followed by hex digits; the code below depends on it, since
  // std::stoi throws when it finds no digit.
  std::string hex = kern::farbe_oder(text, "");
  if (hex.empty()) return std::nullopt;
  hex.erase(0, 1);
  // The short form doubles each digit, so abc becomes aabbcc and both forms are read in pairs. For
  // 7fa6c9 the first pair is 127, about 0.498.
  if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
  const auto byte = [&](int i) { return float(std::stoi(hex.substr(std::size_t(i) * 2, 2), nullptr, 16)) / 255.0f; };
  return oberflaeche::Farbe{byte(0), byte(1), byte(2), 1.0f};
}

// An empty or blank field is valid and its swatch shows the substitute. The base colours and the
// boxes have fixed substitutes; the band line takes the accent, the other texts take the standard
// text colour. A text that is no colour gives a transparent swatch marked as not valid.
El farbfeld(std::string beschriftung, const std::string& wert, std::uint8_t feld, std::string_view ersatz) {
  const bool leer = kern::trimmen(wert).empty();
  const auto farbe = farbe_lesen(leer ? ersatz : std::string_view(wert));
  const bool gueltig = leer || farbe_lesen(wert).has_value();
  El eingabe = textfeld("Standard", wert).groesse(13).innenabstand(Innenabstand(6, 6)).bei_eingabe([feld](std::string t) {
    return n::CoverFeldSetzen{std::move(t), feld};
  });
  El muster = behaelter(platz()).breite(fest(24)).hoehe(fest(26)).optik(
      optik_farbfeld(farbe.value_or(oberflaeche::transparent), gueltig, 4));
  return spalte({leise(std::move(beschriftung)), zeile({std::move(eingabe), std::move(muster)}).abstand(6)}).abstand(3);
}

// Only the type of nachricht counts: the handler builds a new message of that type from the new
// state of the box, and a value inside the object passed in is dropped. The type has to be
// constructible from one bool.
El kasten(std::string beschriftung, bool an, auto nachricht) {
  return fokus_schalter(kontrollkasten(std::move(beschriftung), an)
                            .textgroesse(12)
                            .kastengroesse(15)
                            .abstand(8)
                            .bei_umschalten([nachricht](bool b) { return decltype(nachricht){b}; }));
}

El verweisknopf(std::string t, Nachricht nachricht, float groesse = 12) {
  return fokus_knopf(knopf(text(std::move(t)).groesse(groesse)).innenabstand(Innenabstand(4, 10)).optik(optik_verweis).bei_druck(std::move(nachricht)));
}

El pruef_zeile(bool ok, std::string t) {
  El marke = ok ? text("✓").groesse(12).farbe(farben().erfolg) : text("!").groesse(12).farbe(farben().warnung);
  return zeile({std::move(marke), leise(std::move(t))}).abstand(6);
}

// ZuKlein leaves the switch and ends at the cross, as would a value not named in it, so an unknown
// grade is not shown as good.
El urteilsmarke(kern::Aufloesungsstufe stufe) {
  switch (stufe) {
    case kern::Aufloesungsstufe::Ausreichend: return text("✓").groesse(12).farbe(farben().erfolg);
    case kern::Aufloesungsstufe::Hochskaliert: return text("!").groesse(12).farbe(farben().warnung);
    case kern::Aufloesungsstufe::ZuKlein: break;
  }
  return text("✗").groesse(12).farbe(farben().gefahr);
}

// The image is 504 wide because the frame of 520 gives 8 on each side to its padding. Without a
// raster a waiting text takes its place.
El vorschau_rahmen(std::string beschriftung, const std::optional<oberflaeche::Raster>& bild) {
  El inhalt = bild ? bild_raster(*bild).breite(fest(504)) : leise("wird erzeugt …", 12);
  return spalte({leise(std::move(beschriftung)), behaelter(std::move(inhalt)).breite(fest(520)).innenabstand(Innenabstand(8, 8))})
      .abstand(4);
}

El texte(const Anwendung& a) {
  const auto& d = a.cover.cover_daten;
  std::vector<El> teile;
  teile.push_back(beschriftetes_feld("Titel", d.titel, 0));
  teile.push_back(beschriftetes_feld("Untertitel", d.untertitel, 1));
  teile.push_back(beschriftetes_feld("Bandzeile", d.bandzeile, 2));
  teile.push_back(beschriftetes_feld("Autor", d.autor, 3));
  teile.push_back(beschriftetes_feld("Seitenzahl für den Rücken (0 = Schätzung aus dem Buch)",
                                     d.seiten == 0 ? std::string() : std::to_string(d.seiten), 15));
  std::vector<El> klappen{leise("Rückseitentext: klappentext.md im Bandordner"),
                          leise("Aufbau: Dachzeile, # Schlagzeile, Absätze, ## Titel + Aufzählung = Kasten, ## Titel + "
                                "Text = Infoblock (z. B. Autor), nach --- die Fußzeile ({seiten} = Seitenzahl)",
                                10)};
  if (a.band.band_ordner && kern::ist_datei(*a.band.band_ordner / "klappentext.md"))
    klappen.push_back(verweisknopf("klappentext.md öffnen", n::AusgabeOeffnen{*a.band.band_ordner / "klappentext.md"}));
  else
    klappen.push_back(text("klappentext.md fehlt im Bandordner.").groesse(11).farbe(farben().warnung));
  teile.push_back(spalte(std::move(klappen)).abstand(3));
  // NaN has to be caught first, since rounding and clamping let it through and converting it to an
  // integer is undefined. Other values are rounded and held within 6 … 20: 9.4 becomes 9, 3
  // becomes 6.
  const auto pt = std::uint32_t(std::clamp(std::round(std::isnan(d.rueckseite_schrift_pt) ? 6.0f : d.rueckseite_schrift_pt), 6.0f, 20.0f));
  // The last number in CoverReglerSetzen selects the slider: 0 is the darkening of the image, 1
  // and 2 are the opacities of the spine and back boxes, 3 is this type size.
  teile.push_back(fokus_regler_zeile<Nachricht>("Schriftgröße der Rückseite", pt, 6, 16, "pt",
                                                [](double v) { return n::CoverReglerSetzen{std::uint32_t(std::lround(v)), 3}; }));
  teile.push_back(kasten("Schrift verkleinern, wenn der Klappentext nicht passt", d.rueckseite_schrift_auto,
                         n::RueckseiteSchriftAutoSetzen{}));
  teile.push_back(kasten("Freifläche für den Barcode auf der Rückseite", d.barcode, n::BarcodeFlaecheSetzen{}));
  // The ISBN comes from the book's metadata, not from the cover data, and the verdict judges that
  // stored value. Each input sends IsbnSpeichern, so a half-typed number is judged too and shows
  // why it does not pass yet.
  const auto urteil = isbn_urteil(a.band.offenes_buch.metadaten.isbn_print, d.barcode);
  El isbn = textfeld("978-3-…", a.band.offenes_buch.metadaten.isbn_print.value_or(""))
                .groesse(13)
                .innenabstand(Innenabstand(6, 6))
                .bei_eingabe([](std::string t) { return n::IsbnSpeichern{std::move(t)}; });
  teile.push_back(spalte({leise("ISBN der Druckausgabe (für den Barcode; steht in den Buchdaten)"),
                          zeile({std::move(isbn), fokus_knopf(knopf(text("Buchdaten …").groesse(12))
                                                                  .innenabstand(Innenabstand(5, 8))
                                                                  .optik(optik_verweis)
                                                                  .bei_druck(n::BuchdatenDialog{}))})
                              .abstand(6),
                          pruef_zeile(urteil.gueltig, urteil.text)})
                      .abstand(3));
  return abschnitt("Texte", spalte(std::move(teile)).abstand(8));
}

El farbteil(const Anwendung& a) {
  const auto& d = a.cover.cover_daten;
  std::vector<El> knoepfe;
  // While a suggestion is running a text replaces the button, so a second one cannot be started
  // from here. The undo button depends on cover_vorher alone and may stand beside either.
  if (a.cover.farbvorschlag_laeuft)
    knoepfe.push_back(leise("Farben werden ermittelt …"));
  else
    knoepfe.push_back(verweisknopf("Farben aus dem Bild vorschlagen", n::CoverFarbvorschlag{}));
  if (a.cover.cover_vorher) knoepfe.push_back(verweisknopf("Rückgängig", n::CoverFarbenZuruecksetzen{}));
  return abschnitt(
      "Farben",
      spalte({leise("Hintergrund, Akzent, Text und Rücken passend zum Bild (cover.png oder Hintergrundbild), mit "
                    "lesbarem Kontrast."),
              zeile(std::move(knoepfe)).abstand(8),
              zeile({farbfeld("Hintergrund", d.hintergrund, 4, "#1b1c1f"), farbfeld("Standard-Text", d.text, 5, "#f5f4f0"),
                     farbfeld("Akzent", d.akzent, 6, "#7fa6c9")})
                  .abstand(8),
              zeile({farbfeld("Bandzeile (vorn)", d.farbe_bandzeile, 7, d.akzent),
                     farbfeld("Titel (vorn)", d.farbe_titel, 8, d.text), farbfeld("Untertitel (vorn)", d.farbe_untertitel, 9, d.text)})
                  .abstand(8),
              zeile({farbfeld("Autor (vorn)", d.farbe_autor, 10, d.text), farbfeld("Rückseitentext", d.farbe_rueckseite, 11, d.text),
                     farbfeld("Rückentext", d.farbe_ruecken, 12, d.text)})
                  .abstand(8)})
          .abstand(8));
}

El bildteil(const Anwendung& a) {
  const auto& d = a.cover.cover_daten;
  El waehlen = fokus_knopf(knopf(text("Wählen …").groesse(11)).innenabstand(Innenabstand(4, 10)).optik(optik_knopf).bei_druck(n::CoverBildWaehlen{}));
  // Removing reuses the message of the file choice with no file in it. Without an image there is
  // no message, so the button has nothing to send.
  El entfernen = fokus_knopf(knopf(text("Entfernen").groesse(11))
                                 .innenabstand(Innenabstand(4, 10))
                                 .optik(optik_knopf)
                                 .bei_druck_vielleicht(d.bild.empty() ? std::nullopt
                                                                      : std::optional<Nachricht>(n::CoverBildGewaehlt{std::nullopt})));
  El pfad = text(d.bild.empty() ? "kein Bild gewählt" : d.bild).groesse(12);
  const std::vector<std::string> bereiche{"Über den ganzen Umschlag (Rückseite, Rücken, Vorderseite)", "Nur auf der Vorderseite"};
  const std::vector<std::string> ausschnitte{"Links", "Mitte", "Rechts"};
  // A value other than links or rechts counts as the middle. The choice is sent back as the label
  // in lower case, so the visible names must equal the stored keys apart from case. In
  // BildOptionSetzen, true marks this crop and false the image area.
  const std::string ausschnitt = d.bild_ausrichtung == "links" ? "Links" : d.bild_ausrichtung == "rechts" ? "Rechts" : "Mitte";
  std::vector<El> teile{zeile({std::move(pfad), std::move(waehlen), std::move(entfernen)}).abstand(6).ausrichtung_y(Ausrichtung::Mitte),
                        fokus_auswahl_zeile<Nachricht>("Bildbereich", bereiche, bereiche[d.bild_modus == "vorderseite" ? 1 : 0],
                                                       [](std::string b) { return n::BildOptionSetzen{bildbereich_schluessel(b), false}; }),
                        fokus_auswahl_zeile<Nachricht>("Sichtbarer Ausschnitt, wenn das Bild zugeschnitten wird", ausschnitte, ausschnitt,
                                                       [](std::string b) { return n::BildOptionSetzen{kern::klein(b), true}; }),
                        fokus_regler_zeile<Nachricht>("Bild abdunkeln", std::uint32_t(std::lround(d.bild_abdunkeln * 100)), 0, 90, "%",
                                                      [](double v) { return n::CoverReglerSetzen{std::uint32_t(std::lround(v)), 0}; })};
  std::vector<El> masse{leise("Bildgröße für scharfen Druck (300 dpi) und E-Book")};
  for (const auto& m : kern::umschlag_masse_text(a.cover.portalregeln.portale, cover_seiten(a).seiten, d.bild_modus == "vorderseite")) {
    masse.push_back(zeile({text(m.bezeichnung + ":").groesse(11).farbe(farben().text),
                           text(fmt::format("mindestens {} × {} px", m.breite_px, m.hoehe_px)).groesse(11).farbe(farben().akzent)})
                        .abstand(6));
    masse.push_back(leise(m.angabe, 10));
  }
  masse.push_back(leise("Das Bild wird so skaliert, dass es die Fläche füllt; was übersteht, wird abgeschnitten. Kleinere "
                        "Bilder werden hochgerechnet (unschärfer), deshalb mindestens die genannte Größe verwenden. Wichtiges "
                        "nicht an den Rand und nicht in den Rücken legen.",
                        10));
  // With a known size each judgement gets its mark. With a path but no size the image could not be
  // measured, and a warning says so. With neither, only the required sizes above remain.
  if (a.cover.bild_groesse) {
    const auto [bw, bh] = *a.cover.bild_groesse;
    masse.push_back(text(fmt::format("Dein Bild: {} × {} px", bw, bh)).groesse(12).farbe(farben().text));
    for (const auto& u : kern::aufloesung_urteil(bw, bh, a.cover.portalregeln.portale, cover_seiten(a).seiten, d.bild_modus == "vorderseite"))
      masse.push_back(zeile({urteilsmarke(u.bewertung), leise(fmt::format("{}: {}", u.bezeichnung, u.angabe))}).abstand(6));
  } else if (!d.bild.empty()) {
    masse.push_back(text("Bildgröße nicht lesbar (nur PNG und JPEG).").groesse(11).farbe(farben().warnung));
  }
  return abschnitt("Hintergrundbild", spalte({spalte(std::move(teile)).abstand(8), spalte(std::move(masse)).abstand(3)}).abstand(10));
}

El kaestenteil(const Anwendung& a) {
  const auto& d = a.cover.cover_daten;
  // The opacities are stored as fractions and shown as whole percent, 0.35 as 35. They are rounded
  // because a plain conversion would cut a product such as 28.9999 down to 28.
  return abschnitt(
      "Kästen für Rücken und Rückseite",
      spalte({leise("Hinter dem Rückentext und dem Text der Rückseite steht auf Wunsch ein Kasten, damit er auf jedem "
                    "Bild lesbar bleibt.",
                    10),
              zeile({farbfeld("Rückenkasten: Farbe", d.ruecken_kasten_farbe, 13, "#000000"),
                     farbfeld("Rückseitenkasten: Farbe", d.rueckseite_kasten_farbe, 14, "#000000")})
                  .abstand(8),
              fokus_regler_zeile<Nachricht>("Rückenkasten: Deckkraft", std::uint32_t(std::lround(d.ruecken_kasten_deckkraft * 100)), 0, 100, "%",
                                            [](double v) { return n::CoverReglerSetzen{std::uint32_t(std::lround(v)), 1}; }),
              fokus_regler_zeile<Nachricht>("Rückseitenkasten: Deckkraft", std::uint32_t(std::lround(d.rueckseite_kasten_deckkraft * 100)), 0,
                                            100, "%", [](double v) { return n::CoverReglerSetzen{std::uint32_t(std::lround(v)), 2}; })})
          .abstand(8));
}

std::vector<El> pruefzeilen(const Anwendung& a, const kern::Portal& p) {
  const Seitenzahl zahl = cover_seiten(a);
  const std::uint32_t seiten = zahl.seiten;
  // The spine is the page count times the portal's thickness per page. At 0.06 mm, 120 pages give
  // 7.2 mm and pass the 6 mm limit for spine text below; 90 pages give 5.4 mm and do not.
  const float s = float(seiten) * p.ruecken_mm_pro_seite;
  const auto [w, h] = p.druck_format_mm;
  std::vector<El> zeilen;
  zeilen.push_back(pruef_zeile(seiten >= p.seiten_min && seiten <= p.seiten_max,
                               fmt::format("{}{}{} (zulässig {}–{})", zahl.geschaetzt ? "≈ " : "", seiten_text(seiten),
                                           zahl.geschaetzt ? ", geschätzt" : "", p.seiten_min, p.seiten_max)));
  zeilen.push_back(pruef_zeile(s >= 6.0f, fmt::format("Rücken {} mm{}", kern::dezimal(s, 1), s >= 6.0f ? " – Rückentext möglich" : " – zu schmal für Rückentext")));
  // The cover lies flat as back, spine and front with bleed at the outer edges: a format of 125 ×
  // 190 mm, a spine of 7.2 mm and a bleed of 3 mm give 250 + 7.2 + 6 = 263.2 by 196 mm. This line
  // and the next state measures, so their tick is fixed.
  zeilen.push_back(pruef_zeile(true, fmt::format("Umschlag {} × {} mm inkl. {} mm Beschnitt", kern::dezimal(2 * w + s + 2 * p.beschnitt_mm, 1),
                                                 kern::dezimal(h + 2 * p.beschnitt_mm, 1), kern::dezimal_kurz(p.beschnitt_mm))));
  zeilen.push_back(pruef_zeile(true, fmt::format("E-Book-Cover {} × {} px", p.cover_ebook_px.first, p.cover_ebook_px.second)));
  // The portal is recognised by its name. This chooses the wording alone; the mark follows the
  // barcode setting for each portal.
  const bool tolino = kern::klein(p.name).find("tolino") != std::string::npos;
  zeilen.push_back(pruef_zeile(a.cover.cover_daten.barcode,
                               tolino ? "Barcode unten rechts auf der Rückseite (Tolino: 33,4 × 18,1 mm, aus der ISBN der Buchdaten; "
                                        "ohne gültige ISBN bleibt ein weißes Feld)"
                                      : "Barcode-Freifläche 50,8 × 30,5 mm auf der Rückseite (KDP druckt den Barcode selbst)"));
  // Without a computed fit no line on the back text appears. A needed height of zero or less
  // stands for a missing text and is tested first, before passt is asked.
  if (const auto& s = a.cover.klappentext_passung) {
    if (s->hoehe_noetig <= 0) {
      zeilen.push_back(pruef_zeile(false, "Kein Klappentext (klappentext.md im Bandordner)"));
    } else if (s->passt) {
      // The margin of 0.01 pt keeps tiny float differences from being reported as shrinking: set
      // to 10 pt and used at 8.5 pt gives the note, used at 9.995 pt does not.
      const std::string klein = s->startgroesse > s->schriftgroesse + 0.01f
                                    ? fmt::format(", auf {} pt verkleinert (eingestellt {:.0f} pt)", kern::dezimal(s->schriftgroesse, 1), s->startgroesse)
                                    : std::string();
      zeilen.push_back(pruef_zeile(true, fmt::format("Klappentext passt auf die Rückseite ({:.0f} von {:.0f} mm, {} pt{})",
                                                     s->hoehe_noetig, s->hoehe_verfuegbar, kern::dezimal(s->schriftgroesse, 1), klein)));
    } else {
      // The excess is the needed height minus the free one: 142 mm against 120 mm is 22 mm too
      // much. The advice to switch on shrinking is added only while that option is off.
      zeilen.push_back(text(fmt::format("! Der Klappentext ist zu lang: Er braucht {:.0f} mm, auf der Rückseite sind {:.0f} mm frei "
                                        "({:.0f} mm zu viel, bei {} pt). Bitte den Text kürzen{}.",
                                        s->hoehe_noetig, s->hoehe_verfuegbar, s->hoehe_noetig - s->hoehe_verfuegbar,
                                        kern::dezimal(s->schriftgroesse, 1),
                                        a.cover.cover_daten.rueckseite_schrift_auto ? "" : " oder „Schrift verkleinern“ einschalten"))
                           .groesse(12)
                           .farbe(farben().gefahr));
    }
  }
  return zeilen;
}

El rechte_spalte(const Anwendung& a) {
  const auto& portale = a.cover.portalregeln.portale;
  std::vector<std::string> namen;
  for (const auto& p : portale) namen.push_back(p.name);
  // The stored index may lie past the end, for instance when the portal list is empty. Then
  // nothing is selected, and the same test further down leaves out the check lines.
  const std::optional<std::string> gewaehlt =
      a.cover.cover_portal < portale.size() ? std::optional(portale[a.cover.cover_portal].name) : std::nullopt;
  El liste = auswahl(namen, gewaehlt, [](std::string name) { return n::PortalWaehlen{std::move(name)}; })
                 .textgroesse(12)
                 .innenabstand(Innenabstand(4, 8))
                 .optik(optik_auswahl)
                 .listen_optik(optik_auswahl_liste);
  El exportieren = fokus_knopf(knopf(text("Alle Formate exportieren").groesse(12))
                                   .innenabstand(Innenabstand(6, 14))
                                   .optik(optik_knopf_primaer)
                                   .bei_druck(n::CoverExportieren{}));
  std::vector<El> teile;
  teile.push_back(zeile({kasten("Gesamtumschlag zeigen", a.cover.gesamtumschlag_zeigen, n::GesamtumschlagZeigen{}),
                         fokus_auswahl(std::move(liste), namen, gewaehlt),
                         kasten("Graustufen mit 16 Stufen (E-Ink)", a.cover.eink_vorschau, n::EinkVorschauSetzen{}), std::move(exportieren)})
                      .abstand(14)
                      .ausrichtung_y(Ausrichtung::Mitte));
  teile.push_back(zeile({vorschau_rahmen("Farbe", a.cover.cover_vorschau),
                         vorschau_rahmen(a.cover.eink_vorschau ? "E-Reader (16 Graustufen)" : "Graustufen", a.cover.cover_graubild)})
                      .abstand(12));
  // The hint needs all three conditions. The two ways out it names, choosing a background image or
  // showing the whole cover, each make one of them false, so the hint goes away once either is
  // taken.
  if (a.cover.cover_png_vorschau && a.cover.cover_daten.bild.empty() && !a.cover.gesamtumschlag_zeigen)
    teile.push_back(text("Die Vorschau zeigt das fertige cover.png aus dem Bandordner. Für einen Entwurf aus dieser "
                         "Vorlage ein Hintergrundbild wählen (links unter „Hintergrundbild“) oder den Gesamtumschlag "
                         "einschalten.")
                        .groesse(11)
                        .farbe(farben().warnung));
  // A short form of the detailed check line, placed near the preview. It is tied to the whole
  // cover because the front view does not show the back. A missing text, with a needed height of
  // 0, is left to the check lines.
  if (const auto& s = a.cover.klappentext_passung; s && s->hoehe_noetig > 0 && !s->passt && a.cover.gesamtumschlag_zeigen)
    teile.push_back(text(fmt::format("Klappentext zu lang: {:.0f} mm zu viel auf der Rückseite. Text kürzen.",
                                     s->hoehe_noetig - s->hoehe_verfuegbar))
                        .groesse(12)
                        .farbe(farben().gefahr));
  teile.push_back(leise("Gerade bei E-Readern entscheidet die Graustufen-Fassung: Farbige Schrift auf farbigem Grund kann dort "
                        "denselben Grauton haben und verschwinden.",
                        10));
  std::vector<El> pruefung{text("Prüfung").groesse(14).farbe(farben().text)};
  if (a.cover.cover_portal < portale.size())
    for (auto& z : pruefzeilen(a, portale[a.cover.cover_portal])) pruefung.push_back(std::move(z));
  teile.push_back(spalte(std::move(pruefung)).abstand(3));
  if (!a.cover.cover_meldung.empty()) teile.push_back(leise(a.cover.cover_meldung).id("cover-meldung"));
  // The first ten exported files are listed in their stored order, each as a link that opens it;
  // further ones are left out.
  for (std::size_t i = 0; i < std::min<std::size_t>(a.cover.cover_exportdateien.size(), 10); ++i)
    teile.push_back(verweisknopf(a.cover.cover_exportdateien[i].string(), n::AusgabeOeffnen{a.cover.cover_exportdateien[i]}, 11));
  return spalte(std::move(teile)).abstand(10);
}

}  // namespace

// Other characters stay, so "978-3 16" becomes 978316 while a letter is kept.
std::string ziffern_ohne_trenner(std::string_view text) {
  std::string aus;
  for (char c : text)
    if (c != ' ' && c != '-') aus += c;
  return aus;
}

// The order of the tests carries the messages: a missing or blank ISBN and a valid one leave
// early, then a wrong digit count and a wrong prefix are ruled out, so that the last message can
// name the check digit. 978-3-16-148410-0 is valid; with a final 1 it still has 13 digits and the
// right prefix and reaches the end.
IsbnUrteil isbn_urteil(const std::optional<std::string>& isbn, bool barcode) {
  const std::string_view text = isbn ? kern::trimmen(*isbn) : std::string_view{};
  if (text.empty())
    return {false, "Keine ISBN: Auf der Rückseite bleibt ein weißes Feld (Tolino: für den Barcode aus dem Tolino-Dashboard)."};
  if (satz::isbn_pruefen(text))
    return {true, fmt::format("Gültige ISBN-13. {}", barcode ? "Tolino: Der Barcode wird gesetzt. KDP: KDP druckt den Barcode selbst in die Freifläche."
                                                             : "Der Barcode-Bereich ist oben ausgeschaltet, die ISBN wird nur gespeichert.")};
  const auto ziffern = std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (ziffern != 13) return {false, fmt::format("Eine ISBN-13 hat 13 Ziffern, hier sind es {}.", ziffern)};
  const std::string ohne = ziffern_ohne_trenner(text);
  // The prefix is compared without separators because one may stand within the first three places,
  // as in "97-8".
  if (!ohne.starts_with("978") && !ohne.starts_with("979")) return {false, "Eine ISBN-13 beginnt mit 978 oder 979."};
  return {false, "Die Prüfziffer (letzte Ziffer) stimmt nicht: Vertippt?"};
}

// Both columns share one scroll area, so the inputs and the previews move together.
El cover_bereich(const Anwendung& a) {
  El links = spalte({text("Cover-Vorlage").groesse(22).sans().halbfett().farbe(farben().text), texte(a), farbteil(a), bildteil(a),
                     kaestenteil(a)})
                 .abstand(16)
                 .breite(fest(470));
  El inhalt = behaelter(zeile({std::move(links), rechte_spalte(a)}).abstand(24)).innenabstand(Innenabstand(20, 30));
  return rollbereich(std::move(inhalt)).breite(fuellen()).hoehe(fuellen());
}

}  // namespace app
