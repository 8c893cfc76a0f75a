#pragma once
// Structural edits of the open book: new, renamed, moved and removed chapters and parts, and
// an earlier chapter text back as a new chapter. Only the book changes, but for removing a
// part, whose file goes into the recycle bin; the next save writes the rest.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "kern/lib/buch.hpp"

namespace kern {

// A chapter that is a whole part file (no "## " heading) gets the heading "## Titel" (Typst
// "== Titel") first, behind the part heading that opens the file, so that it stays a chapter with
// its id; when its title cannot be written so, nothing changes and the result is a German message.
// The same holds for the part a chapter moves into.
std::expected<std::string, std::string> kapitel_anlegen(Buch& buch, std::string_view teil_id, std::string_view titel,
                                                        std::optional<std::string_view> nach_kapitel_id = std::nullopt);
std::expected<std::string, std::string> teil_anlegen(Buch& buch, std::string_view titel, bool typst);
std::expected<void, std::string> teil_umbenennen(Buch& buch, std::string_view teil_id, std::string_view titel);
std::expected<void, std::string> kapitel_umbenennen(Buch& buch, std::string_view kapitel_id, std::string_view titel);

// Only the sign of the direction counts: below zero up, above zero down. A chapter at the
// edge of its part moves into the neighbouring part of the same format.
std::expected<void, std::string> kapitel_verschieben(Buch& buch, std::string_view kapitel_id, std::int32_t richtung);
void teil_verschieben(Buch& buch, std::string_view teil_id, std::int32_t richtung);

std::expected<Kapitel, std::string> kapitel_herausnehmen(Buch& buch, std::string_view kapitel_id);
// Moves the part file into the recycle bin, then takes the part out of the book; its chapters'
// data wait in `verwaiste_kapiteldaten` for the part to come back.
std::expected<void, std::string> teil_entfernen(Buch& buch, std::string_view teil_id);

// The id a reference to the chapter names, one its heading declares, so that the reference holds
// wherever the chapter moves: a chapter known by its running number gets a free id from its title
// declared in its heading, as a new chapter's heading declares its id (a chapter without a
// heading gets one). The chapter's `id` stays until the ids are renewed (kennungen_erneuern).
std::expected<std::string, std::string> kennung_erklaeren(Buch& buch, std::string_view kapitel_id);

std::optional<std::string> teil_von_kapitel(const Buch& buch, std::string_view kapitel_id);
// Takes the title from the chapter's heading line after an edit; the id never changes. `text` is
// the chapter's text as it now stands, or at least its first line: the editor holds it before the
// chapter does.
void kapitel_kopf_pruefen(Buch& buch, std::string_view kapitel_id, std::string_view text);

std::expected<std::string, std::string> als_kopie_einfuegen(Buch& buch, std::string_view teil_id,
                                                           std::string_view nach_kapitel_id, std::string_view titel,
                                                           std::string_view alter_text);

}  // namespace kern
