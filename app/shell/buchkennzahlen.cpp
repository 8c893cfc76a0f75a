/*
 * Counts words, characters, readability figures and filler phrases per chapter and keeps them
 * between calls. abgleichen builds a new map from the book, moves unchanged entries across and
 * counts the rest, while kapitel and floskeln look up what it left behind. It therefore has to run
 * before either of them.
 */
#include "app/shell/buchkennzahlen.hpp"

#include <array>
#include <string>

#include "kern/markdown/code.hpp"
#include "kern/markdown/kapitel.hpp"
#include "kern/metriken/begriffe.hpp"
#include "kern/text/unicode.hpp"
#include "kern/typstquelle/prosa.hpp"

namespace app {

namespace {

constexpr std::array<std::string_view, 14> floskeln_{
    "stell dir vor", "darüber hinaus", "im grunde", "sozusagen",  "quasi",         "eigentlich",         "irgendwie",
    "ziemlich",      "einfach",        "wirklich",  "natürlich", "selbstverständlich", "grundsätzlich", "im Prinzip"};

// Both line lists side by side: a line of the text in fenced code counts as code, any other
// counts with the words of the same line of the prose form.
void code_und_prosa(const kern::Kapitel& k, std::string_view prosa, Kapitelkennzahl& z) {
  const auto roh = kern::zeilen_codestatus(k.text);
  const auto form = kern::zeilen_codestatus(prosa);
  for (std::size_t i = 0; i < roh.size() && i < form.size(); ++i) {
    if (roh[i].im_code) z.code += kern::woerter_zaehlen(roh[i].text);
    else z.prosa += kern::woerter_zaehlen(form[i].text);
  }
}

Kapitelkennzahl zaehlen(const kern::Kapitel& k) {
  Kapitelkennzahl z;
  z.text = k.text;
  z.typst = kern::kapitel_ist_typst(k);
  z.woerter = kern::kapitel_woerter(k);
  z.zeichen = kern::zeichen_zaehlen(k.text);
  const std::string prosa = prosaform(k);
  code_und_prosa(k, prosa, z);
  z.metriken = kern::textzahlen(prosa);
  return z;
}

}  // namespace

std::span<const std::string_view> floskelliste() { return floskeln_; }

std::string prosaform(const kern::Kapitel& k) {
  return kern::kapitel_ist_typst(k) ? kern::typst_prosa(k.text) : k.text;
}

void Buchkennzahlen::abgleichen(const kern::Buch& buch) {
  std::unordered_map<std::string, Kapitelkennzahl> neu;
  // The views point into the ids of buch, which outlive this local map.
  std::unordered_map<std::string_view, std::size_t> vorkommen;
  reihe_.clear();
  for (const kern::Teil& t : buch.teile)
    for (const kern::Kapitel& k : t.kapitel) {
      const std::size_t n = vorkommen[k.id]++;
      // The first "a" keeps the key "a", a second one gets "a\n1", so a lookup by plain id finds
      // the first.
      std::string schluessel = n == 0 ? k.id : k.id + '\n' + std::to_string(n);
      auto alt = je_kapitel_.find(schluessel);
      const bool gleich = alt != je_kapitel_.end() && alt->second.typst == kern::kapitel_ist_typst(k) && alt->second.text == k.text;
      auto [platz, _] = neu.emplace(std::move(schluessel), gleich ? std::move(alt->second) : zaehlen(k));
      // Pointers to unordered_map elements survive rehashing and the move into je_kapitel_ below,
      // so reihe_ stays valid until the next call.
      reihe_.push_back(&platz->second);
    }
  je_kapitel_ = std::move(neu);
}

const Kapitelkennzahl* Buchkennzahlen::kapitel(std::string_view id) const {
  const auto z = je_kapitel_.find(std::string(id));
  return z == je_kapitel_.end() ? nullptr : &z->second;
}

Floskelfunde Buchkennzahlen::floskeln(const kern::Kapitel* k) {
  if (!k) return {};
  // at() throws for an id that abgleichen has not seen.
  Kapitelkennzahl& z = je_kapitel_.at(k->id);
  // Changed text gets a fresh entry without phrases, so this cache needs no clearing of its own.
  if (!z.floskeln) z.floskeln = kern::begriffe_zaehlen(prosaform(*k), floskelliste());
  return *z.floskeln;
}

}  // namespace app
