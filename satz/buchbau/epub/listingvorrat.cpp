/*
 * Collects the listings of all block lists, has them highlighted together and keeps each body
 * under its code and language, so that the renderer only looks it up and adds the frame.
 */
#include "satz/buchbau/epub/listingvorrat.hpp"

#include "satz/buchbau/epub/codeblock_html.hpp"
#include "satz/buchbau/hervorhebung/code_html.hpp"

namespace satz {

Listingvorrat::Listingvorrat(std::span<const std::vector<Satzblock>* const> bloecke) {
  std::vector<Listing> listings;
  for (const auto* liste : bloecke) {
    for (const auto& block : *liste) {
      if (const auto* code = std::get_if<block::Codeblock>(&block)) {
        listings.push_back({code->code, code_sprache(code->info)});
      }
    }
  }
  std::vector<std::string> html = code_html_alle(listings);
  for (std::size_t i = 0; i < listings.size(); ++i) {
    // Equal listings share one entry: emplace keeps the first body.
    koerper_.emplace(std::pair(std::move(listings[i].code), std::move(listings[i].sprache)), std::move(html[i]));
  }
}

Codeblockzeichner Listingvorrat::zeichner() const {
  // The renderer holds this, so the store must outlive it.
  return [this](std::string_view code, std::string_view tag) {
    std::string sprache = code_sprache(tag);
    auto gefunden = koerper_.find(std::pair(std::string(code), sprache));
    if (gefunden == koerper_.end()) return codeblock_html(code, tag);
    return codeblock_rahmen(sprache, gefunden->second);
  };
}

}  // namespace satz
