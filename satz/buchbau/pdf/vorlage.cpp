/*
 * Builds the Typst template of a book by replacing the slots written as @@NAME@@ with values from
 * the profile, the style and the choice of colour or greyscale. The palette is converted to Typst
 * colours once, then four functions fill one shared map, each for its own part of the layout. No
 * two of them write the same name, so their order is free. Values are finished Typst source:
 * strings arrive quoted, while lengths, colours and keywords go in bare.
 */
#include "satz/buchbau/pdf/vorlage.hpp"

#include <algorithm>
#include <array>
#include <cassert>

#include <fmt/format.h>

#include "kern/codepruefung/codeblock.hpp"
#include "kern/text/maskieren.hpp"
#include "kern/text/unicode.hpp"
#include "satz/buchbau/abbildung_fehlt.hpp"
#include "satz/buchbau/pdf/codespalte.hpp"
#include "satz/buchbau/pdf/schriften.hpp"
#include "satz/buchbau/pdf/stilwerte.hpp"
#include "satz/buchbau/pdf/vorlage_text.hpp"

namespace satz {

namespace {

// Used by position, so both palettes must keep one order: first and second accent, code
// background, borders, header background, header text of code blocks.
constexpr std::array<std::string_view, 6> palette_farbig = {"#1E3A8A", "#0F766E", "#F8FAFC",
                                                           "#CBD5E1", "#E2E8F0", "#1E293B"};
constexpr std::array<std::string_view, 6> palette_grau = {"#000000", "#111111", "#F6F6F6",
                                                         "#888888", "#E0E0E0", "#000000"};

// The key serves twice, as the name in the Typst dictionary and as the style element whose fields
// override the colours; it must therefore be a plain identifier.
struct Kastenart {
  std::string_view schluessel, etikett, grund, rand;
};
constexpr std::array<Kastenart, 7> kastenarten = {{
    {"info", "Info", "#EFF6FF", "#1E3A8A"},
    {"hinweis", "Hinweis", "#F1F5F9", "#334155"},
    {"merke", "Merke", "#EFF6FF", "#1E3A8A"},
    {"tipp", "Tipp", "#F0FDFA", "#0F766E"},
    {"wichtig", "Wichtig", "#FFFBEB", "#B45309"},
    {"warnung", "Warnung", "#FEF2F2", "#B91C1C"},
    {"beispiel", "Beispiel", "#F5F3FF", "#6D28D9"},
}};

// These colours apply to the colour print only and are not looked up in the style here; style
// values for rubrics go into slots of their own.
struct Rubrikfarben {
  std::string_view art, grund, balken, schrift;
};
constexpr std::array<Rubrikfarben, 6> rubrikfarben = {{
    {"zandorel", "#EFF6FF", "#1E3A8A", "#1E3A8A"},
    {"hinschauen", "#EFF6FF", "#1E3A8A", "#1E3A8A"},
    {"bughunter", "#FEF2F2", "#B91C1C", "#991B1B"},
    {"aufgabe", "#F0FDFA", "#0F766E", "#115E59"},
    {"klartext", "#FFFBEB", "#B45309", "#92400E"},
    {"toolbox", "#F1F5F9", "#334155", "#0F172A"},
}};

// Returns a complete dictionary with its parentheses. The colour form is fixed because the
// greyscale print never calls this.
std::string rubriken_text() {
  std::string text = "(\n";
  for (const auto& r : rubrikfarben) {
    fmt::format_to(std::back_inserter(text), "  {}: ({}, {}, {}),\n", r.art, typst_farbe(r.grund, false),
                   typst_farbe(r.balken, false), typst_farbe(r.schrift, false));
  }
  return text + ")";
}

// Yields the entries alone, one per line and without the parentheses that rubriken_text adds. Each
// kind takes its own "fuellung" and "rand" from the style, falling back separately, so a style may
// change just one of them.
std::string kaesten_text(const Satzstil& stil, bool grau) {
  std::string text;
  for (const auto& k : kastenarten) {
    if (!text.empty()) text += '\n';
    fmt::format_to(std::back_inserter(text), "  {}: ({}, {}, {}),", k.schluessel, kern::typst_zeichenkette(k.etikett),
                   stil_farbe(stil, grau, k.schluessel, "fuellung", typst_farbe(k.grund, grau)),
                   stil_farbe(stil, grau, k.schluessel, "rand", typst_farbe(k.rand, grau)));
  }
  return text;
}

// The quote's text settings: fonts, then size and colour where set, then the style.
std::string zitat_text(const Satzstil& stil, bool grau) {
  // Size and colour are left out when unset instead of being given a default, so the quote then
  // takes them from its surroundings. An empty style gives font: serif, style: "normal".
  std::string text = "font: " + stil_schriften(stil, "zitat", "serif");
  if (auto groesse = zahl_lesen(stil_wert(stil, "zitat", "groesse"))) text += ", size: " + zahl_text(*groesse) + "pt";
  if (auto farbe = farbe_lesen(stil_wert(stil, "zitat", "textfarbe"), !grau)) text += ", fill: " + *farbe;
  text += ", style: ";
  text += kern::typst_zeichenkette(stil_schalter(stil, "zitat", "kursiv", false) ? "italic" : "normal");
  return text;
}

std::string ic_rand(const Satzstil& stil, bool grau, const std::string& rahmenfarbe) {
  // A style that sets a background but no border colour means a plain filled box, so the default
  // border is dropped. With neither set, or with a border colour set, the border is drawn.
  if (stil_wert(stil, "code", "rand").empty() && !stil_wert(stil, "code", "fuellung").empty()) return "none";
  return "0.75pt + " + stil_farbe(stil, grau, "code", "rand", rahmenfarbe);
}

std::string ic_text(const Satzstil& stil, bool grau) {
  // Here code is a name in the template, not text to print; without a usable colour the call stays
  // unwrapped and keeps the template's colour.
  if (auto farbe = farbe_lesen(stil_wert(stil, "code", "textfarbe"), !grau)) return "text(fill: " + *farbe + ", raw(code))";
  return "raw(code)";
}

// Width and side hold for all box kinds together, while rand is left as a Typst name so that each
// kind can supply its own colour. The default of 3 gives "3pt + rand"; zero or less gives none,
// since Typst would still draw a stroke of zero width as a hairline.
std::string kasten_rand(const Satzstil& stil) {
  float breite = stil_zahl(stil, "kaesten", "rand_staerke", 3);
  std::string strich = breite <= 0 ? std::string("none") : zahl_text(breite) + "pt + rand";
  return stil_seite(stil, "kaesten", strich);
}

std::string abbildungsbreite(const Satzstil& stil) {
  auto breite = zahl_lesen(stil_wert(stil, "abbildung", "breite"));
  // The style counts in percent, Typst gets a fraction: 80 becomes 0.8, and a missing value 0.92.
  // The limits turn 5 into 0.1 and 150 into 1.
  return zahl_text(std::clamp(breite ? *breite / 100.0f : 0.92f, 0.1f, 1.0f));
}

// Compares ranges directly, so umlauts and the current locale play no part. Empty text passes,
// which is why callers check the length first.
bool ist_ascii_buchstaben(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

void seite_und_schrift(Slotwerte& w, const Profil& p, bool grau, std::string_view untertitel, const Satzstil& s) {
  auto mm = [](float zahl) { return zahl_text(zahl) + "mm"; };
  w["SERIFE"] = schriftliste_typst(serifen_kandidaten);
  w["SANSE"] = schriftliste_typst(sans_kandidaten);
  w["MONOE"] = schriftliste_typst(mono_kandidaten);
  w["GRAU"] = grau ? "true" : "false";
  // Joined first and quoted afterwards, so quotes or backslashes in either part are escaped within
  // one literal.
  w["TITEL"] = kern::typst_zeichenkette(p.titel + " – " + std::string(untertitel));
  w["AUTOR"] = kern::typst_zeichenkette(p.autor);
  w["SPRACHE"] = sprache_typst(p.sprache);
  w["BREITE"] = mm(p.format_mm[0]);
  w["HOEHE"] = mm(p.format_mm[1]);
  w["INNEN"] = mm(p.raender_mm.innen);
  w["AUSSEN"] = mm(p.raender_mm.aussen);
  w["OBEN"] = mm(p.raender_mm.oben);
  w["UNTEN"] = mm(p.raender_mm.unten);
  w["FUSS"] = typst_farbe("#333333", grau);
  // The name serif stands for the template's own font list; fonts from the style are set before
  // it, so the list remains as the fallback.
  w["T_SCHRIFT"] = stil_schriften(s, "text", "serif");
  w["T_GROESSE"] = stil_laenge(s, "text", "groesse", 10.5f);
  w["TEXT"] = stil_farbe(s, grau, "text", "textfarbe", typst_farbe("#111111", grau));
  w["NOTIZ"] = typst_farbe("#777777", grau);
  w["NOTIZRAND"] = typst_farbe("#CCCCCC", grau);
  // Greyscale uses a fixed near-black for links, not the grey value of the blue.
  w["LINK"] = grau ? "luma(30)" : typst_farbe("#0000EE", false);
}

void code(Slotwerte& w, const Profil& p, bool grau, const Satzstil& s, const std::array<std::string, 6>& palette) {
  w["CB_SCHRIFT"] = stil_schriften(s, "codeblock", "mono");
  w["CB_GROESSE"] = stil_laenge(s, "codeblock", "groesse", codeblock_groesse_vorgabe);
  w["C_SCHRIFT"] = stil_schriften(s, "code", "mono");
  w["C_GROESSE"] = stil_laenge(s, "code", "groesse", 9);
  w["CODEZEICHEN"] = fmt::format("{}", code_zeichen(p, s));
  w["TABWEITE"] = fmt::format("{}", kern::druck_tabweite);
  // The profile supplies the default, and a "ja" or "nein" in the style overrides it either way.
  w["ZEILENNUMMERN"] = stil_schalter(s, "codeblock", "zeilennummern", p.zeilennummern) ? "true" : "false";
  w["C_GRUND"] = stil_farbe(s, grau, "code", "fuellung", palette[2]);
  w["C_RAND"] = ic_rand(s, grau, palette[3]);
  w["C_ECKEN"] = stil_laenge(s, "code", "ecken", 2.25f);
  w["C_TEXT"] = ic_text(s, grau);
  w["CB_GRUND"] = stil_farbe(s, grau, "codeblock", "fuellung", palette[2]);
  w["CB_RAND"] = stil_strich(s, grau, "codeblock", 0.75f, palette[3]);
  // The colour is needed on its own as well, because CB_RAND becomes none at width 0 and then
  // carries no colour.
  w["CB_RANDFARBE"] = stil_farbe(s, grau, "codeblock", "rand", palette[3]);
  w["CB_ECKEN"] = stil_laenge(s, "codeblock", "ecken", 3);
  w["CB_INNEN"] = stil_laenge(s, "codeblock", "innen", codeblock_innen_vorgabe);
  w["CB_KOPF"] = stil_schalter(s, "codeblock", "kopf", true) ? "true" : "false";
  w["CB_KOPFGRUND"] = stil_farbe(s, grau, "codeblock", "kopf_fuellung", palette[4]);
  w["CB_KOPFSCHRIFT"] = stil_farbe(s, grau, "codeblock", "kopf_farbe", palette[5]);
}

void ueberschriften(Slotwerte& w, bool grau, const Satzstil& s, const std::array<std::string, 6>& palette) {
  // The accents go out straight from the palette, so a style that recolours headings leaves them
  // as they are.
  w["AKZENT1"] = palette[0];
  w["AKZENT2"] = palette[1];
  w["CODERAND"] = palette[3];
  w["KOPFGRUND"] = palette[4];
  w["H1"] = ueberschrift_stil(s, grau, "h1", palette[0], 20);
  w["H2"] = ueberschrift_stil(s, grau, "h2", palette[1], 15);
  w["H3"] = ueberschrift_stil(s, grau, "h3", palette[0], 12);
  w["H4"] = ueberschrift_stil(s, grau, "h4", palette[0], 10.5f);
  std::string linie = stil_strich(s, grau, "h1", 1.5f, palette[0]);
  // The dictionary limits the line to the lower edge. A width of 0 yields none, which has to stay
  // bare because there is no stroke to put under a side.
  w["H1_LINIE"] = linie == "none" ? linie : "(bottom: " + linie + ")";
  // "(:)" is Typst's empty dictionary; "()" would be an empty array and fail where keys are looked
  // up.
  w["RUBRIKEN"] = grau ? "(:)" : rubriken_text();
  // Unset or unreadable colours become the keyword auto, not a colour, so the template can tell a
  // style's choice from its absence and fall back by rubric.
  auto farbe_oder_auto = [&](std::string_view feld) {
    return farbe_lesen(stil_wert(s, "rubrik", feld), !grau).value_or("auto");
  };
  w["R_GRUND"] = farbe_oder_auto("fuellung");
  w["R_RAND"] = farbe_oder_auto("rand");
  w["R_SCHRIFT"] = farbe_oder_auto("textfarbe");
  w["R_STAERKE"] = stil_laenge(s, "rubrik", "rand_staerke", 3);
  w["R_ECKEN"] = stil_laenge(s, "rubrik", "ecken", 3);
}

void bloecke(Slotwerte& w, bool grau, const Satzstil& s, const std::array<std::string, 6>& palette) {
  w["TB_GROESSE"] = stil_laenge(s, "tabelle", "groesse", 9.5f);
  w["TB_KOPF"] = stil_farbe(s, grau, "tabelle", "fuellung", palette[4]);
  w["TB_RAND"] = stil_strich(s, grau, "tabelle", 0.75f, palette[3]);
  w["TB_INNEN"] = stil_laenge(s, "tabelle", "innen", 6);
  w["A_BREITE"] = abbildungsbreite(s);
  w["ABB_FEHLT"] = kern::typst_zeichenkette(abbildung_fehlt_titel);
  w["A_RAND"] = stil_strich(s, grau, "abbildung", 0.75f, palette[3]);
  w["A_ECKEN"] = stil_laenge(s, "abbildung", "ecken", 4.5f);
  w["UNTERSCHRIFT"] = stil_farbe(s, grau, "abbildung", "textfarbe", typst_farbe("#444444", grau));
  w["Z_GRUND"] = stil_farbe(s, grau, "zitat", "fuellung", typst_farbe("#F8FAFC", grau));
  // The stroke is worked out first, from width and colour, and only then placed on the sides the
  // style asks for.
  w["Z_RAND"] = stil_seite(s, "zitat", stil_strich(s, grau, "zitat", 3, palette[0]));
  w["Z_INNEN"] = stil_laenge(s, "zitat", "innen", 9);
  w["Z_ECKEN"] = stil_laenge(s, "zitat", "ecken", 0);
  w["Z_TEXT"] = zitat_text(s, grau);
  w["KAESTEN"] = kaesten_text(s, grau);
  w["K_RAND"] = kasten_rand(s);
  w["K_INNEN"] = stil_laenge(s, "kaesten", "innen", 9);
  w["K_ECKEN"] = stil_laenge(s, "kaesten", "ecken", 3);
}

}  // namespace

// The result may hold two arguments, so its slot must stand where a named argument can follow:
// "de_AT" gives "de", region: "AT".
std::string sprache_typst(std::string_view sprache) {
  std::string tag(kern::trimmen(sprache));
  std::ranges::replace(tag, '_', '-');
  std::string_view rest = tag;
  std::string_view haupt = rest.substr(0, rest.find('-'));
  // Anything that is not a code of two or three letters, such as "deutsch" or empty text, falls
  // back to German.
  if (haupt.size() < 2 || haupt.size() > 3 || !ist_ascii_buchstaben(haupt)) return "\"de\"";
  std::string text = kern::typst_zeichenkette(kern::klein(haupt));
  // Takes the first later part of two letters as the region and skips the rest: "zh-Hant-TW" gives
  // region TW, while "es-419" gives no region.
  while (rest.find('-') != std::string_view::npos) {
    rest.remove_prefix(rest.find('-') + 1);
    std::string_view teil = rest.substr(0, rest.find('-'));
    if (teil.size() == 2 && ist_ascii_buchstaben(teil)) return text + ", region: " + kern::typst_zeichenkette(kern::gross(teil));
  }
  return text;
}

Slotwerte slotwerte(const Profil& profil, bool grau, std::string_view untertitel, const Satzstil& stil) {
  const auto& quelle = grau ? palette_grau : palette_farbig;
  std::array<std::string, 6> palette;
  // Converted here because the style readers expect their default in Typst form already, not as a
  // hex value.
  std::ranges::transform(quelle, palette.begin(), [&](std::string_view hex) { return typst_farbe(hex, grau); });
  Slotwerte werte;
  seite_und_schrift(werte, profil, grau, untertitel, stil);
  code(werte, profil, grau, stil, palette);
  ueberschriften(werte, grau, stil, palette);
  bloecke(werte, grau, stil, palette);
  return werte;
}

std::string vorlage_fuellen(const Profil& profil, bool grau, std::string_view untertitel, const Satzstil& stil) {
  // A slot added to the template needs an entry in slotwerte, or the second assertion below fails.
  const Slotwerte werte = slotwerte(profil, grau, untertitel, stil);
  const std::string_view vorlage = buchvorlage();
  std::string text;
  text.reserve(vorlage.size() * 2);
  std::size_t stelle = 0;
  while (true) {
    std::size_t anfang = vorlage.find("@@", stelle);
    if (anfang == std::string_view::npos) break;
    std::size_t ende = vorlage.find("@@", anfang + 2);
    assert(ende != std::string_view::npos);
    auto wert = werte.find(vorlage.substr(anfang + 2, ende - anfang - 2));
    assert(wert != werte.end());
    // Inserted values go to the output and are not searched again, so a title containing "@@"
    // stays as it is. In "a @@TITEL@@ b" the marks are at 2 and 9, the name is the five characters
    // from 4, and the search resumes at 11.
    text.append(vorlage.substr(stelle, anfang - stelle));
    text += wert->second;
    stelle = ende + 2;
  }
  text.append(vorlage.substr(stelle));
  return text;
}

}  // namespace satz
