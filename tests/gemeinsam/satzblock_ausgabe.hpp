/*
 * Gives GoogleTest a text for the block types: an overload of beschreibung per type builds the
 * string, and the PrintTo template at the end writes it to the stream. GoogleTest finds PrintTo
 * through the namespace of its argument, so both must stay in satz::block. Text fields go through
 * {:?}, which quotes and escapes them, so an empty string or a line break stays visible in a
 * failure.
 */
#pragma once
// Readable blocks in test failures: each block as its kind and its fields.
#include <ostream>
#include <string>

#include <fmt/format.h>

#include "satz/buchbau/md/satzblock.hpp"

namespace satz::block {

inline std::string beschreibung(const Html& b) { return fmt::format("Html({:?})", b.zeile); }
inline std::string beschreibung(const Absatz& b) { return fmt::format("Absatz({:?})", b.text); }
inline std::string beschreibung(const Linie&) { return "Linie"; }
inline std::string beschreibung(const Abbildung& b) {
  return fmt::format("Abbildung({:?}, {:?}, {:?})", b.alt, b.pfad, b.titel);
}
// Rows {a, b} and {c} give Tabelle(["a" "b" ]["c" ]); a blank follows every cell, the last one
// too.
inline std::string beschreibung(const Tabelle& b) {
  std::string zeilen;
  for (const auto& zeile : b.zeilen) {
    zeilen += "[";
    for (const auto& zelle : zeile) zeilen += fmt::format("{:?} ", zelle);
    zeilen += "]";
  }
  return "Tabelle(" + zeilen + ")";
}
// Without a rubrik the third field reads "-", while an empty one reads "".
inline std::string beschreibung(const Ueberschrift& b) {
  return fmt::format("Ueberschrift({:?}, {:?}, {:?}, {})", b.text, b.anker, b.rubrik.value_or("-"), b.ebene);
}
inline std::string beschreibung(const ListeAnfang& b) { return fmt::format("ListeAnfang({}, {})", b.nummeriert, b.start); }
inline std::string beschreibung(const ListeEnde& b) { return fmt::format("ListeEnde({})", b.nummeriert); }
inline std::string beschreibung(const Listenpunkt& b) { return fmt::format("Listenpunkt({:?})", b.text); }
inline std::string beschreibung(const Codeblock& b) { return fmt::format("Codeblock({:?}, {:?})", b.info, b.code); }
inline std::string beschreibung(const Diagramm& b) {
  return fmt::format("Diagramm({:?}, {:?})", b.quelle, b.unterschrift);
}
inline std::string beschreibung(const Zitat& b) { return fmt::format("Zitat({:?})", b.text); }
inline std::string beschreibung(const KastenAnfang& b) { return fmt::format("KastenAnfang({:?}, {:?})", b.art, b.titel); }
inline std::string beschreibung(const KastenEnde&) { return "KastenEnde"; }
inline std::string beschreibung(const Typst& b) { return fmt::format("Typst({:?})", b.quelle); }

// GoogleTest prints a variant through the printer of the block it holds.
template <typename T>
  requires requires(const T& b) { beschreibung(b); }
// The constraint leaves types without a beschreibung to GoogleTest's own printing.
void PrintTo(const T& b, std::ostream* aus) {
  *aus << beschreibung(b);
}

}  // namespace satz::block
