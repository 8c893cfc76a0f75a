/*
 * Builds the ready-made book styles and answers what the editor asks about style fields. A preset
 * is a flat table of element, field and value texts, which stil_aus_tabelle applies row by row to
 * a default Satzstil, so a field without a row keeps its default. The element and field keys hold
 * the parts together: the preset tables, stil_felder and beschriftungen must spell them alike,
 * since they are compared as plain text. An editor can take the keys of an element from
 * stil_felder and pass them on to feld_beschriftung for label and hint.
 */
#include "satz/buchbau/mod/voreinstellungen.hpp"

#include <array>

namespace satz {

namespace {

// The row count is part of the type. A row added without raising 60 does not compile, while a row
// removed without lowering it leaves an entry of empty texts at the end, which would reach
// stil_setzen like the others. A field without a row, such as the size of h1, stays at the
// Satzstil default.
constexpr std::array<StilZeile, 60> klassisch = {{
    {"text", "textfarbe", "#1a1a1a"},
    {"h1", "schrift", "Libertinus Serif"},
    {"h1", "textfarbe", "#000000"},
    {"h1", "rand", "#000000"},
    {"h1", "rand_staerke", "0.8"},
    {"h2", "schrift", "Libertinus Serif"},
    {"h2", "groesse", "20"},
    {"h2", "textfarbe", "#000000"},
    {"h2", "fett", "ja"},
    {"h3", "schrift", "Libertinus Serif"},
    {"h3", "groesse", "13"},
    {"h3", "textfarbe", "#1a1a1a"},
    {"h3", "fett", "ja"},
    {"h4", "schrift", "Libertinus Serif"},
    {"h4", "groesse", "11"},
    {"h4", "textfarbe", "#1a1a1a"},
    {"h4", "fett", "ja"},
    {"h4", "kursiv", "ja"},
    {"rubrik", "textfarbe", "#1a1a1a"},
    {"rubrik", "fuellung", "#f4f1ea"},
    {"rubrik", "rand", "#5a5a5a"},
    {"rubrik", "ecken", "0"},
    {"abbildung", "rand", "#9a9484"},
    {"abbildung", "ecken", "0"},
    {"zitat", "kursiv", "ja"},
    {"zitat", "rand", "#8a8a8a"},
    {"zitat", "rand_staerke", "1"},
    {"zitat", "rand_seite", "links"},
    {"zitat", "innen", "10"},
    {"codeblock", "groesse", "7.8"},
    {"codeblock", "fuellung", "#f4f1ea"},
    {"codeblock", "rand", "#d9d2c0"},
    {"codeblock", "rand_staerke", "0.6"},
    {"codeblock", "innen", "7"},
    {"codeblock", "ecken", "2"},
    {"code", "textfarbe", "#3b3b3b"},
    {"code", "fuellung", "#f1ede4"},
    {"code", "ecken", "2"},
    {"tabelle", "fuellung", "#ebe6da"},
    {"tabelle", "rand", "#9a9484"},
    {"tabelle", "rand_staerke", "0.5"},
    {"tabelle", "innen", "5"},
    {"info", "fuellung", "#eef2f7"},
    {"info", "rand", "#4a6a8a"},
    {"hinweis", "fuellung", "#eef2f7"},
    {"hinweis", "rand", "#4a6a8a"},
    {"merke", "fuellung", "#eef2f7"},
    {"merke", "rand", "#4a6a8a"},
    {"tipp", "fuellung", "#eef5ee"},
    {"tipp", "rand", "#4f7a4f"},
    {"wichtig", "fuellung", "#f8f1e3"},
    {"wichtig", "rand", "#a67c2a"},
    {"warnung", "fuellung", "#f8ecec"},
    {"warnung", "rand", "#9b3b3b"},
    {"beispiel", "fuellung", "#f1eef6"},
    {"beispiel", "rand", "#6d5a8f"},
    {"kaesten", "rand_staerke", "2.2"},
    {"kaesten", "rand_seite", "links"},
    {"kaesten", "innen", "8"},
    {"kaesten", "ecken", "0"},
}};

// This table stands on the defaults, not on klassisch: it has no rows for text and rubrik, so
// those keep the default look. That is also why h4 and zitat say "nein" for kursiv outright, since
// a missing row would leave the choice to the default. The row count follows the same rule as
// above.
constexpr std::array<StilZeile, 57> modern = {{
    {"h1", "schrift", "Fira Sans"},
    {"h1", "textfarbe", "#0f766e"},
    {"h1", "rand", "#14b8a6"},
    {"h1", "rand_staerke", "2"},
    {"h2", "schrift", "Fira Sans"},
    {"h2", "groesse", "24"},
    {"h2", "textfarbe", "#0f766e"},
    {"h2", "fett", "ja"},
    {"h3", "schrift", "Fira Sans"},
    {"h3", "groesse", "14"},
    {"h3", "textfarbe", "#134e4a"},
    {"h3", "fett", "ja"},
    {"h4", "schrift", "Fira Sans"},
    {"h4", "groesse", "11.5"},
    {"h4", "textfarbe", "#0f766e"},
    {"h4", "fett", "ja"},
    {"h4", "kursiv", "nein"},
    {"abbildung", "rand", "#cbd5e1"},
    {"abbildung", "ecken", "6"},
    {"zitat", "kursiv", "nein"},
    {"zitat", "fuellung", "#f0fdfa"},
    {"zitat", "rand", "#14b8a6"},
    {"zitat", "rand_staerke", "3"},
    {"zitat", "rand_seite", "links"},
    {"zitat", "innen", "10"},
    {"zitat", "ecken", "4"},
    {"codeblock", "groesse", "7.6"},
    {"codeblock", "fuellung", "#f1f5f9"},
    {"codeblock", "rand", "#cbd5e1"},
    {"codeblock", "rand_staerke", "0.8"},
    {"codeblock", "innen", "8"},
    {"codeblock", "ecken", "5"},
    {"code", "textfarbe", "#0f4c5c"},
    {"code", "fuellung", "#e8eef5"},
    {"code", "ecken", "3"},
    {"tabelle", "fuellung", "#ccfbf1"},
    {"tabelle", "rand", "#94a3b8"},
    {"tabelle", "rand_staerke", "0.5"},
    {"tabelle", "innen", "6"},
    {"info", "fuellung", "#e0f2fe"},
    {"info", "rand", "#0284c7"},
    {"hinweis", "fuellung", "#e0f2fe"},
    {"hinweis", "rand", "#0284c7"},
    {"merke", "fuellung", "#e0f2fe"},
    {"merke", "rand", "#0284c7"},
    {"tipp", "fuellung", "#dcfce7"},
    {"tipp", "rand", "#16a34a"},
    {"wichtig", "fuellung", "#fef3c7"},
    {"wichtig", "rand", "#d97706"},
    {"warnung", "fuellung", "#fee2e2"},
    {"warnung", "rand", "#dc2626"},
    {"beispiel", "fuellung", "#ede9fe"},
    {"beispiel", "rand", "#7c3aed"},
    {"kaesten", "rand_staerke", "1"},
    {"kaesten", "rand_seite", "rundum"},
    {"kaesten", "innen", "9"},
    {"kaesten", "ecken", "6"},
}};

// The views point at string literals, so what feld_beschriftung hands out stays valid for the
// whole run and needs no copy.
struct Beschriftung {
  std::string_view feld;
  std::string_view label;
  std::string_view hinweis;
};

// A label belongs to the field key alone, so rand_staerke reads the same for h1 as for kaesten.
// The keys returned by stil_felder each have a row here; a new key added there needs one too, or
// the editor gets "?" as its label. The hints show numbers with a decimal point, the way the
// preset tables write them ("0.8").
constexpr std::array<Beschriftung, 16> beschriftungen = {{
    {"schrift", "Schrift", "z. B. DejaVu Sans, Libertinus Serif, Arial (installierte gehen auch)"},
    {"groesse", "Größe in pt", "z. B. 10.5"},
    {"textfarbe", "Textfarbe", "#rrggbb"},
    {"fett", "Fett", "ja / nein"},
    {"kursiv", "Kursiv", "ja / nein"},
    {"fuellung", "Hintergrund", "#rrggbb"},
    {"rand", "Randfarbe", "#rrggbb"},
    {"rand_staerke", "Randstärke in pt", "z. B. 1.5"},
    {"rand_seite", "Rand", "links / rundum / keine"},
    {"innen", "Innenabstand in pt", "z. B. 6"},
    {"ecken", "Eckenradius in pt", "z. B. 3"},
    {"kopf", "Kopfzeile mit Sprache", "ja / nein"},
    {"kopf_fuellung", "Kopfzeile: Hintergrund", "#rrggbb"},
    {"kopf_farbe", "Kopfzeile: Schrift", "#rrggbb"},
    {"zeilennummern", "Zeilennummern", "ja / nein"},
    {"breite", "Größte Breite in %", "der Satzbreite, z. B. 92"},
}};

}  // namespace

// Values stay text up to stil_setzen, which gets the rows in table order. An empty span gives the
// plain default style.
Satzstil stil_aus_tabelle(std::span<const StilZeile> zeilen) {
  Satzstil stil;
  for (const StilZeile& z : zeilen) stil_setzen(stil, z.element, z.feld, z.wert);
  return stil;
}

std::vector<Voreinstellung> voreinstellungen() {
  std::vector<Voreinstellung> liste;
  // The first preset is an untouched Satzstil. Changing a default there changes this preset, and
  // with it the fields that the two tables leave unset.
  liste.push_back({"Tessamund – Technikbuch",
                   "Das Layout der Tessamund-Bücher: serifenlose Überschriften in Blau, Teile mit Linie, farbige "
                   "Rubriken, Codeblöcke mit Kopfzeile, Abbildungen mit Rahmen. Leere Felder stehen für genau diese "
                   "Gestaltung.",
                   Satzstil{}});
  liste.push_back({"Klassisch – Buchdruck",
                   "Ruhig und zeitlos: Serifenschrift, schwarze Überschriften, helle Papiertöne für Code und Tabellen, "
                   "Kästen mit schmalem Streifen links. Gut für Schwarzweißdruck.",
                   stil_aus_tabelle(klassisch)});
  liste.push_back({"Modern – Technikbuch",
                   "Frisch und sachlich: serifenlose Überschriften (Fira Sans) mit Akzentfarbe Petrol, abgerundete "
                   "Kästen mit Rahmen, kühle Grautöne für Code. Wirkt am besten im Web-PDF; im Druck werden die Farben "
                   "zu Grau.",
                   stil_aus_tabelle(modern)});
  return liste;
}

// Decides by element name which fields can be edited. A field that a preset sets but this list
// omits would take effect without being offered, so a new table row may need a new key here as
// well.
std::vector<std::string_view> stil_felder(std::string_view element) {
  if (element == "text") return {"schrift", "groesse", "textfarbe"};
  if (element == "h1") return {"schrift", "groesse", "textfarbe", "fett", "kursiv", "rand", "rand_staerke"};
  // The lower headings share one list without rand and rand_staerke; of the headings, only h1 has
  // a line to set.
  if (element == "h2" || element == "h3" || element == "h4") return {"schrift", "groesse", "textfarbe", "fett", "kursiv"};
  if (element == "rubrik") return {"textfarbe", "fuellung", "rand", "rand_staerke", "ecken"};
  if (element == "zitat") {
    return {"schrift", "groesse", "textfarbe", "kursiv", "fuellung", "rand", "rand_staerke", "rand_seite", "innen",
            "ecken"};
  }
  // The code block is the one element with header and line number fields. Neither preset table
  // sets them, so they keep their defaults in all three styles.
  if (element == "codeblock") {
    return {"schrift", "groesse",  "fuellung",      "rand",       "rand_staerke", "innen",
            "ecken",   "kopf",     "kopf_fuellung", "kopf_farbe", "zeilennummern"};
  }
  if (element == "code") return {"schrift", "groesse", "textfarbe", "fuellung", "rand", "ecken"};
  if (element == "tabelle") return {"groesse", "fuellung", "rand", "rand_staerke", "innen"};
  if (element == "abbildung") return {"breite", "rand", "rand_staerke", "ecken", "textfarbe"};
  // The frame geometry of the boxes is set once under kaesten, while the single kinds such as info
  // or warnung carry only their colours.
  if (element == "kaesten") return {"rand_staerke", "rand_seite", "innen", "ecken"};
  // The box kinds end up here, but so does a misspelt or unknown element: it gets these two fields
  // instead of an empty list.
  return {"fuellung", "rand"};
}

// A linear search is enough for sixteen rows; the first row with an equal key wins.
std::pair<std::string_view, std::string_view> feld_beschriftung(std::string_view feld) {
  for (const Beschriftung& b : beschriftungen) {
    if (b.feld == feld) return {b.label, b.hinweis};
  }
  return {"?", ""};
}

}  // namespace satz
