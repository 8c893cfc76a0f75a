#pragma once
// The whole-book figures of the "Zahlen" page, kept per chapter with the text they were counted
// from: the page is rebuilt at every tick while something is pending, and only the chapters whose
// text changed are counted again. What the page shows stays what a fresh count gives. Filled by
// the view alone, through the mutable cell in Anwendung.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kern/lib/buch.hpp"
#include "kern/metriken/textmetriken.hpp"

namespace app {

using Floskelfunde = std::vector<std::pair<std::string, std::uint64_t>>;

struct Kapitelkennzahl {
  std::string text;  // the chapter text the figures belong to
  bool typst = false;
  std::uint64_t woerter = 0;  // kern::kapitel_woerter
  std::uint64_t zeichen = 0;  // Unicode scalar values of the text, markup and code included
  std::uint64_t code = 0, prosa = 0;  // whitespace-separated words of code lines and of prose lines
  kern::Textmetriken metriken;  // counts of the prose form (a Typst chapter's typst_prosa)
  std::optional<Floskelfunde> floskeln;  // counted when first asked for
};

class Buchkennzahlen {
 public:
  // Counts the chapters whose text or file kind changed and drops those no longer in the book.
  void abgleichen(const kern::Buch& buch);
  // After abgleichen: the figures of that book's chapters in book order.
  const std::vector<const Kapitelkennzahl*>& reihe() const { return reihe_; }
  // The first chapter with that id, as kern::kapitel_finden finds it, or null.
  const Kapitelkennzahl* kapitel(std::string_view id) const;
  // The filler phrases of that chapter's prose form (kern::begriffe_zaehlen); empty without one.
  Floskelfunde floskeln(const kern::Kapitel* k);

 private:
  // By chapter id; a repeated id adds its occurrence, so each chapter keeps figures of its own.
  std::unordered_map<std::string, Kapitelkennzahl> je_kapitel_;
  std::vector<const Kapitelkennzahl*> reihe_;
};

// The filler phrases the page looks for, in their order.
std::span<const std::string_view> floskelliste();

// The text a chapter's readability is measured on: a Typst chapter's prose, else its text.
std::string prosaform(const kern::Kapitel& k);

}  // namespace app
