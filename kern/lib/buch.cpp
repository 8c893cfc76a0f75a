/*
 * Builds chapters, finds chapters and parts by id, and converts the small values around them: ids,
 * page estimates and status names. kapitel_meta and meta_anwenden are a pair that must cover the
 * same three fields, or chapter data is lost on the way through KapitelMeta.
 */
#include "kern/lib/buch.hpp"

#include <fmt/format.h>

#include "kern/text/unicode.hpp"

namespace kern {

Kapitel kapitel_neu(std::string id, std::string titel, std::string datei, std::string text) {
  Kapitel k;
  k.id = std::move(id);
  k.titel = std::move(titel);
  k.datei = std::move(datei);
  k.text = std::move(text);
  return k;
}

KapitelMeta kapitel_meta(const Kapitel& kapitel) { return KapitelMeta{kapitel.wortziel, kapitel.status, kapitel.notizen}; }

void meta_anwenden(Kapitel& kapitel, const KapitelMeta& meta) {
  kapitel.wortziel = meta.wortziel;
  kapitel.status = meta.status;
  kapitel.notizen = meta.notizen;
}

// The pointer leads into the book's vectors and dangles once parts or chapters are added or
// removed.
Kapitel* kapitel_finden(Buch& buch, std::string_view id) {
  for (auto& teil : buch.teile)
    for (auto& kapitel : teil.kapitel)
      if (kapitel.id == id) return &kapitel;
  return nullptr;
}

const Kapitel* kapitel_finden(const Buch& buch, std::string_view id) {
  // The cast is sound because the other overload only reads, and the result is const again.
  return kapitel_finden(const_cast<Buch&>(buch), id);
}

const Teil* teil_finden(const Buch& buch, std::string_view id) {
  for (const auto& teil : buch.teile)
    if (teil.id == id) return &teil;
  return nullptr;
}

std::uint64_t seiten_schaetzen(std::uint64_t woerter) {
  static constexpr std::uint64_t woerter_je_seite = 280;
  // Adding 279 before dividing rounds up: 280 words give 1 page, 281 give 2.
  return (woerter + woerter_je_seite - 1) / woerter_je_seite;
}

std::string_view kennung_lesen(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    Zeichen z = zeichen_lesen(text, i);
    if (!(ist_alphanumerisch(z.wert) || z.wert == '-' || z.wert == '_')) break;
    // Advancing by whole characters keeps the cut from splitting a multi-byte one.
    i += z.laenge;
  }
  return text.substr(0, i);
}

std::string kapitel_kennung_nummer(std::size_t nummer) { return fmt::format("kap-{:02}", nummer); }

std::string_view status_name(KapitelStatus status) {
  switch (status) {
    case KapitelStatus::Entwurf: return "Entwurf";
    case KapitelStatus::InArbeit: return "InArbeit";
    case KapitelStatus::Ueberarbeitet: return "Ueberarbeitet";
    case KapitelStatus::Fertig: return "Fertig";
  }
  return "InArbeit";
}

std::optional<KapitelStatus> status_aus_name(std::string_view name) {
  // A new status must be added both here and in status_name, or its name cannot be read back.
  for (auto s : {KapitelStatus::Entwurf, KapitelStatus::InArbeit, KapitelStatus::Ueberarbeitet, KapitelStatus::Fertig})
    if (status_name(s) == name) return s;
  return std::nullopt;
}

}  // namespace kern
