#pragma once
// Writing parts back into their files: a manual save keeps the previous bytes as a numbered
// backup, an autosave as a timestamped snapshot at most once per interval; the order file is
// rewritten keeping its leading comments. Only files change, never the book.
#include <chrono>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kern/lib/buch.hpp"

namespace kern {

// The part file as assembled from the text before the chapters and the chapters; a chapter
// always starts on a line of its own.
std::string teil_text(const Teil& teil);
// The same, and where each chapter begins in it.
std::string teil_text(const Teil& teil, std::vector<std::size_t>* anfaenge);

// "<stem>-<number>.md": the stem is the part file's name without its extension, the number
// has at least four digits.
std::string sicherungsname(const Teil& teil, std::uint32_t nummer);

// Keeps what the part's file holds now as its next numbered backup (a change made outside the
// workbench, before the file is written over); the backup's file name.
std::expected<std::string, std::string> fassung_sichern(const Buch& buch, std::string_view teil_id);

// None when the file already held the text; else the backup number (0: there was no file).
using Sicherung = std::optional<std::uint32_t>;

std::expected<Sicherung, std::string> teil_sichern(const Buch& buch, std::string_view teil_id);
// The parts written with their backup numbers, or every failure as "id: Fehler" joined with "; ".
std::expected<std::vector<std::pair<std::string, std::uint32_t>>, std::string> teile_sichern(
    const Buch& buch, const std::vector<std::string>& teil_ids);

// True when the file was written, false when it already held the text.
std::expected<bool, std::string> teil_autospeichern(const Buch& buch, std::string_view teil_id,
                                                   std::chrono::nanoseconds intervall);
std::expected<std::vector<std::string>, std::string> teile_autospeichern(const Buch& buch,
                                                                        const std::vector<std::string>& teil_ids,
                                                                        std::chrono::nanoseconds intervall);

// Names the file of every part once, in book order, below the old file's leading comments,
// followed by the old file's other names once each but those of parts in the recycle bin; the
// old file goes into an order snapshot. A part whose name would not read back as written is
// refused with a German message and nothing is written. A volume without "reihenfolge.txt" gets
// one only when its next load would otherwise show other parts, or the same in another order.
std::expected<void, std::string> reihenfolge_speichern(const Buch& buch);

std::uint64_t teil_woerter(const Teil& teil);

}  // namespace kern
