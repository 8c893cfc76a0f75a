#pragma once
// The in-memory book of one volume folder: parts, chapters, book data and chapter data.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kern {

enum class KapitelStatus { Entwurf, InArbeit, Ueberarbeitet, Fertig };

struct BandMetadaten {
  std::string titel;
  std::string untertitel;
  std::string band_bezeichnung;
  std::string autor;
  std::string jahr;
  std::optional<std::string> isbn_print;
  bool operator==(const BandMetadaten&) const = default;
};

struct KapitelMeta {
  std::uint64_t wortziel = 2000;
  KapitelStatus status = KapitelStatus::InArbeit;
  std::string notizen;
  bool operator==(const KapitelMeta&) const = default;
};

// Chapter data with the chapter it was kept for: its id, its title and its part's file. Data that
// no chapter of the book claims (the chapter's heading was typed away, or is read otherwise now)
// waits so for the chapter to come back.
struct Kapiteleintrag {
  std::string id;
  std::string titel;
  std::string datei;
  KapitelMeta meta;
  bool operator==(const Kapiteleintrag&) const = default;
};

struct Kapitel {
  std::string id;
  std::string titel;
  std::string datei;
  std::string text;
  std::string notizen;
  std::uint64_t wortziel = 2000;
  KapitelStatus status = KapitelStatus::InArbeit;
  bool operator==(const Kapitel&) const = default;
};

struct Teil {
  std::string id;
  std::string titel;
  std::string vorspann = {};  // the text before the first chapter
  std::string datei;
  std::vector<Kapitel> kapitel = {};
  bool operator==(const Teil&) const = default;
};

struct Buch {
  std::optional<std::filesystem::path> ordner;  // none for the demo book
  BandMetadaten metadaten = {};
  std::vector<Teil> teile = {};
  std::vector<Kapiteleintrag> verwaiste_kapiteldaten = {};
  bool operator==(const Buch&) const = default;
};

Kapitel kapitel_neu(std::string id, std::string titel, std::string datei, std::string text);

// The part of a chapter kept beside its text, and that part given to a chapter.
KapitelMeta kapitel_meta(const Kapitel& kapitel);
void meta_anwenden(Kapitel& kapitel, const KapitelMeta& meta);

// The first chapter with this id in book order, or nullptr.
const Kapitel* kapitel_finden(const Buch& buch, std::string_view id);
Kapitel* kapitel_finden(Buch& buch, std::string_view id);
const Teil* teil_finden(const Buch& buch, std::string_view id);

// The printed pages that many words fill before a build has counted them: 280 words a page,
// rounded up; 0 for no words.
std::uint64_t seiten_schaetzen(std::uint64_t woerter);

// The leading run of chapter-id characters: alphabetic or numeric (any script), '-', '_'.
std::string_view kennung_lesen(std::string_view text);

// "kap-" and the running chapter number, zero-padded to two digits.
std::string kapitel_kennung_nummer(std::size_t nummer);

std::string_view status_name(KapitelStatus status);
std::optional<KapitelStatus> status_aus_name(std::string_view name);

}  // namespace kern
