#pragma once
// The whole book's language check: chapter after chapter to the LanguageTool server; only the
// number of findings left after the book's exceptions travels back.
#include <cstddef>
#include <expected>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "app/hintergrund/strom.hpp"
#include "kern/sprache/ausnahmen.hpp"

namespace app {

struct PruefKapitel {
  std::string teil;  // the two texts that name the chapter, as the update step builds them
  std::string kapitel;
  std::string text;
  bool typst = false;
};

struct KapitelBefund {
  std::string teil;
  std::string kapitel;
  std::expected<std::size_t, std::string> anzahl;  // findings, or the server's error text
};

struct Endmarke {};

// Every chapter is sent: one that fails reports its error text and the check goes on with the
// next. Stops only when nobody receives the outcomes any more.
void sprachpruefung_buch(const std::vector<PruefKapitel>& kapitel, const std::string& adresse, const std::string& sprache,
                         const kern::Ausnahmen& ausnahmen, const std::function<bool(KapitelBefund)>& senden);

template <class N>
oberflaeche::Aufgabe<N> sprachpruefung_buch_strom(std::vector<PruefKapitel> kapitel, std::string adresse,
                                                   std::string sprache, kern::Ausnahmen ausnahmen,
                                                   std::function<N(KapitelBefund)> befund, N fertig) {
  using Item = std::variant<KapitelBefund, Endmarke>;
  return faden_strom<N, Item>(
      32,
      [kapitel = std::move(kapitel), adresse = std::move(adresse), sprache = std::move(sprache),
       ausnahmen = std::move(ausnahmen)](StromSender<Item> sender) {
        sprachpruefung_buch(kapitel, adresse, sprache, ausnahmen, [&](KapitelBefund b) { return sender.senden(std::move(b)); });
        sender.senden(Endmarke{});
      },
      Weiterleitung<N, Item>{
          .nachricht = [befund, fertig](Item item) {
            if (auto* b = std::get_if<KapitelBefund>(&item)) return befund(std::move(*b));
            return fertig;
          },
          .ist_ende = [](const Item& item) { return std::holds_alternative<Endmarke>(item); },
          .ersatz_ende = fertig});
}

}  // namespace app
