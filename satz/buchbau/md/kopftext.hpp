#pragma once
// How a chapter or part heading reads wherever it is shown (print, e-book, typeset preview, text
// view, outline): a declared id ("[id]") never shows, a number the author typed ("Kapitel 7:
// …", "Teil 3 [id]: …") stays, and a heading with a number reads "Kapitel {n}: Titel" or
// "Teil {n}: Titel". The title is the loader's: what follows the id, or else the heading with
// the id taken out ("Einleitung [intro]" reads "Einleitung"), or else the id. Which brackets
// declare an id is kern/markdown/kopfkennung's.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace satz {

// The text of a chapter heading after its "## " groups, and of a part heading after "# ".
// Typst headings carry their id in a label, so their brackets are ordinary text.
std::optional<std::uint32_t> kapitel_autornummer(std::string_view text, bool typst);
std::optional<std::uint32_t> teil_autornummer(std::string_view text, bool typst);

// The printed text; nothing when it reads as written. The author's number goes before the
// one given.
std::optional<std::string> kapitelkopf_drucktext(std::string_view text, std::optional<std::uint32_t> nummer,
                                                 bool typst = false);
std::optional<std::string> teilkopf_drucktext(std::string_view text, std::optional<std::uint32_t> nummer);

// The part key a Markdown part heading declares.
std::optional<std::string_view> teilkopf_kennung(std::string_view text);

// The heading as the text view and the outline show it: levels 1 and 2 without their id, other
// levels as written.
std::string kopf_anzeigetext(std::string_view text, std::size_t ebene);

}  // namespace satz
