#pragma once
// Figures of one chapter for the writing page, the details inspector and the main view:
// words, progress, preview text, cross references, paragraphs, characters, listing counts.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kern/lib/buch.hpp"

namespace kern {

bool kapitel_ist_typst(const Kapitel& kapitel);

// Ids named by "@kap:" references, distinct, in order of first appearance.
std::vector<std::string> kapitel_verweise(const Kapitel& kapitel);

// The chapter's running text as one line, at most n characters and "…".
std::string kapitel_vorschautext(const Kapitel& kapitel, std::size_t n);

std::size_t kapitel_absaetze(const Kapitel& kapitel);

// Whether the text begins with "## " (Typst: "== ").
bool hat_kapitelueberschrift(const Kapitel& kapitel);

// Markdown: every word of the raw text; Typst: the words of the prose.
std::size_t kapitel_woerter(const Kapitel& kapitel);
// The same count for a chapter's text held elsewhere (the editor's), in Typst when `typst`.
std::size_t kapiteltext_woerter(std::string_view text, bool typst);

// Words against the word target in percent, at most 100; 100 without a target. The second
// form takes the chapter's word count when it is already known.
float kapitel_fortschritt(const Kapitel& kapitel);
float kapitel_fortschritt(const Kapitel& kapitel, std::size_t woerter);

// Characters that are not white space.
std::size_t kapitel_zeichen(const Kapitel& kapitel);

// The Rust, Dart (or Flutter) and shell listings: the closed fenced blocks of that language,
// the ones the listing check takes.
std::size_t kapitel_rust_bloecke(const Kapitel& kapitel);
std::size_t kapitel_dart_bloecke(const Kapitel& kapitel);
std::size_t kapitel_shell_bloecke(const Kapitel& kapitel);

}  // namespace kern
