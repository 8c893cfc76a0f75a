/*
 * Serves preview and figures for a chapter, each computed on first request and then kept per
 * chapter id. Both public methods go through eintrag, which resets a stale entry before they look
 * into it; without an Anwendung they compute directly and store nothing.
 */
#include "app/main/kapitelansicht.hpp"

#include "app/shell/textmarke.hpp"
#include "app/shell/anwendung.hpp"
#include "kern/markdown/kapitel.hpp"

namespace app {

namespace {

constexpr std::size_t vorschau_zeichen = 120;

std::string vorschau_lesen(const kern::Kapitel& k) { return kern::kapitel_vorschautext(k, vorschau_zeichen); }

Kapiteldetails details_lesen(const kern::Kapitel& k) {
  return {kern::kapitel_absaetze(k), kern::kapitel_rust_bloecke(k), kern::kapitel_dart_bloecke(k),
          kern::kapitel_verweise(k)};
}

}  // namespace

// Another text or another kind of file empties the chapter's entry.
Kapitelansicht& Kapitelansichten::eintrag(const kern::Kapitel& k) const {
  const bool typst = kern::kapitel_ist_typst(k);
  auto [stelle, neu] = a_->kapitelansicht_cache.try_emplace(k.id);
  Kapitelansicht& e = stelle->second;
  // A new entry is filled without a comparison. Replacing the whole entry also drops the old
  // preview and details, so neither can outlive the text it was read from.
  if (neu || e.typst != typst || !wie_gesehen(*a_, e.marke, e.text, k.text))
    e = {.text = k.text, .typst = typst, .marke = textmarke(*a_, k.text), .vorschau = std::nullopt, .details = std::nullopt};
  return e;
}

std::string Kapitelansichten::vorschau(const kern::Kapitel& k) const {
  if (!a_) return vorschau_lesen(k);
  Kapitelansicht& e = eintrag(k);
  // Only the missing half is read; asking for the preview leaves details unread.
  if (!e.vorschau) e.vorschau = vorschau_lesen(k);
  return *e.vorschau;
}

Kapiteldetails Kapitelansichten::details(const kern::Kapitel& k) const {
  if (!a_) return details_lesen(k);
  Kapitelansicht& e = eintrag(k);
  if (!e.details) e.details = details_lesen(k);
  return *e.details;
}

}  // namespace app
