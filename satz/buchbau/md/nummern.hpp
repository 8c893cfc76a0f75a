#pragma once
// The numbers of a book's chapters and parts, and where they print: "@kap:id" and "@teil:id"
// outside code print as the number, "??" for an id without one, and every chapter that has a
// number prints it at its heading, "Kapitel {n}: Titel", so a reference always leads to a
// heading that shows it. A declared id ("## Kapitel [id]: Titel", "## [id]: Titel",
// "## [id] Titel") never prints; a part heading likewise.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kern/lib/buch.hpp"
#include "satz/buchbau/md/satzblock.hpp"
#include "satz/buchbau/quelldatei.hpp"

namespace satz {

using Nummernkarte = std::map<std::string, std::uint32_t, std::less<>>;

struct Buchnummern {
  Nummernkarte kapitel;
  Nummernkarte teile;
};

// Chapter id to number over the numbered parts (a title that begins with "teil"), counting the
// chapters that begin with their heading; a later chapter of the same id wins.
Nummernkarte teilkapitel_namen(std::span<const kern::Teil> teile);

// Part label to number: the first level-1 heading of a numbered part's preamble, its Typst
// label or its Markdown "[…]"; the number counts the labels collected so far.
Nummernkarte teilkapitel_sammeln(std::span<const kern::Teil> teile);

// The numbers of the book the sources make, each source read as one part file.
Buchnummern quellen_nummern(std::span<const Quelldatei> quellen);

// One marker ("@kap:" or "@teil:") in plain text: the marker and the longest run of letters,
// digits, "-" and "_" after it become the number, or "??".
std::string verweise_ersetzen(std::string_view text, std::string_view marke, const Nummernkarte& karte);

// Both markers in inline Markdown, code spans left as they are.
std::string verweise_einsetzen(std::string_view text, const Buchnummern& nummern);

// The number each chapter of one source prints, in the order of its level-2 headings; none for
// a chapter outside the numbered parts.
using Kapitelnummern = std::vector<std::optional<std::uint32_t>>;

// The printed text of a level-2 Markdown heading: the declared id taken out, and "Kapitel {n}: "
// before the title when the chapter has a number (a heading that numbers itself, "Kapitel 3:
// …", keeps its text); nothing when the text stays as it is.
std::optional<std::string> kapitelkopf_drucktext(std::string_view text, std::optional<std::uint32_t> nummer);

// The printed text of a level-1 heading that declares a part id or ends in the "{-}" marker:
// "Teil [id]: Titel" takes the part's number, other text before the bracket stays, the
// bracket and the marker go; nothing for a heading without either.
std::optional<std::string> teilkopf_drucktext(std::string_view text, const Buchnummern& nummern);

// Headings, references and the table-of-contents titles of one source's blocks. References in
// raw Typst are those the chapter reader escaped ("\@kap:"); a Typst chapter declares its id
// in a label, so its headings keep their text apart from the number.
void nummern_einsetzen(std::vector<Satzblock>& bloecke, std::vector<Inhaltseintrag>& inhalt,
                       const Buchnummern& nummern, const Kapitelnummern& eigene, bool aus_typst);

// The numbers of the whole book written into every source's blocks and table-of-contents
// entries, once, so the print and the e-book read the same headings and references.
void buch_nummerieren(std::span<Quelldatei> quellen);

}  // namespace satz
