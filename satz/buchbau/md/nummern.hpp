#pragma once
// The numbers of a book's chapters and parts, and where they print: "@kap:id" and "@teil:id"
// outside code print as the number, the title in „…“ for a chapter or part that has none, and
// "??" only for an id that names nothing. Every chapter that has a number prints it at its
// heading, "Kapitel {n}: Titel", so a reference always leads to a heading that shows it. How a
// heading reads is kopftext's.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kern/lib/buch.hpp"
#include "satz/buchbau/md/satzblock.hpp"
#include "satz/buchbau/md/kopftext.hpp"
#include "satz/buchbau/quelldatei.hpp"

namespace satz {

using Nummernkarte = std::map<std::string, std::uint32_t, std::less<>>;

// The title of a chapter or part without a number, by its id, as its heading shows it.
using Titelkarte = std::map<std::string, std::string, std::less<>>;

// Chapters count over the numbered parts (a title that begins with "teil") when they begin with
// their heading; a later chapter of the same id wins. A part's key is the label or "[…]" of the
// first level-1 heading of its preamble. Every id is in one map of its kind, never in both.
struct Buchnummern {
  Nummernkarte kapitel = {};
  Nummernkarte teile = {};
  Titelkarte kapiteltitel = {};
  Titelkarte teiltitel = {};
};

// What a reference is written into: inline Markdown, or Typst markup (the title then goes in
// as a string literal, so no character of it acts as Typst syntax).
enum class Verweisform { Markdown, Typst };

// One marker ("@kap:" or "@teil:") in plain text: the marker and the longest run of letters,
// digits, "-" and "_" after it become the number, the title in „…“, or "??".
std::string verweise_ersetzen(std::string_view text, std::string_view marke, const Nummernkarte& karte,
                              const Titelkarte& titel, Verweisform form = Verweisform::Markdown);

// Both markers in inline Markdown, code spans left as they are.
std::string verweise_einsetzen(std::string_view text, const Buchnummern& nummern);

// The number each chapter of one source prints, in the order of its level-2 headings; none for
// a chapter without a number.
using Kapitelnummern = std::vector<std::optional<std::uint32_t>>;

// The numbers of a book: the two maps references take, and part by part the number each chapter
// heading prints. A number the author typed ("Kapitel 7: …", "Teil 3 [id]: …") is the number
// of that chapter or part, and the count goes on from it.
struct Nummerierung {
  Buchnummern karten;
  std::vector<Kapitelnummern> kapitel;
};
Nummerierung buch_nummern(std::span<const kern::Teil> teile);

// Headings, references and the table-of-contents titles of one source's blocks. References in
// raw Typst are those the chapter reader escaped ("\@kap:"); a Typst chapter declares its id
// in a label, so its headings keep their text apart from the number.
void nummern_einsetzen(std::vector<Satzblock>& bloecke, std::vector<Inhaltseintrag>& inhalt,
                       const Buchnummern& nummern, const Kapitelnummern& eigene, bool aus_typst);

// The numbers of the whole book written into every source's blocks and table-of-contents
// entries, once, so the print and the e-book read the same headings and references; gives the
// maps it took.
Buchnummern buch_nummerieren(std::span<Quelldatei> quellen);

// A reference that prints "??": its 0-based line in the text read and what it reads ("@kap:x").
struct Leerverweis {
  std::size_t zeile = 0;
  std::string verweis;
  bool operator==(const Leerverweis&) const = default;
};

// The references of a chapter or part text that name no chapter or part, outside fenced code
// and code spans, in text order.
std::vector<Leerverweis> leere_verweise(std::string_view text, const Buchnummern& nummern);

}  // namespace satz
