/*
 * Wraps PCRE2: the constructor compiles a pattern, suchen runs it, and passt and gruppe_einfassen
 * build on that search. Matching only reads the compiled code and writes its results to a block
 * owned by the calling thread, so one object can serve several threads.
 */
#include "kern/text/muster.hpp"

#include <cassert>
#include <cstdint>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace kern {

namespace {

// One match-data block per thread, large enough for every pattern of the workbench.
constexpr std::uint32_t hoechste_gruppen = 16;

// Every search on a thread overwrites the same block, so suchen copies the offsets out before it
// returns.
pcre2_match_data* treffer_daten() {
  struct Halter {
    pcre2_match_data* daten = pcre2_match_data_create(hoechste_gruppen, nullptr);
    ~Halter() { pcre2_match_data_free(daten); }
  };
  thread_local Halter halter;
  return halter.daten;
}

}  // namespace

Muster::Muster(std::string_view ausdruck) {
  int fehler = 0;
  PCRE2_SIZE stelle = 0;
  auto* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(ausdruck.data()), ausdruck.size(),
                             PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &fehler, &stelle, nullptr);
  assert(code != nullptr && "Muster lässt sich nicht übersetzen");
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  code_ = code;
}

Muster::~Muster() { pcre2_code_free(static_cast<pcre2_code*>(code_)); }

bool Muster::suchen(std::string_view text, std::size_t ab, Treffer& treffer) const {
  auto* daten = treffer_daten();
  int n = pcre2_match(static_cast<pcre2_code*>(code_), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), ab,
                      0, daten, nullptr);
  // Negative means no match or an error, 0 that the block has too few slots for the groups; both
  // count as not found.
  if (n <= 0) return false;
  const PCRE2_SIZE* paare = pcre2_get_ovector_pointer(daten);
  treffer.anfang = paare[0];
  treffer.ende = paare[1];
  treffer.gruppen.clear();
  // n is one more than the highest group that took part; gruppe gives an empty view for those
  // beyond it.
  for (int i = 0; i < n; ++i) {
    if (paare[2 * i] == PCRE2_UNSET) {
      treffer.gruppen.emplace_back();
    } else {
      treffer.gruppen.push_back(text.substr(paare[2 * i], paare[2 * i + 1] - paare[2 * i]));
    }
  }
  return true;
}

bool Muster::passt(std::string_view text) const {
  Treffer t;
  return suchen(text, 0, t);
}

std::string Muster::gruppe_einfassen(std::string_view text, std::string_view vorne, std::string_view hinten) const {
  return ersetzen(text, [&](const Treffer& t, std::string& aus) {
    aus.append(vorne);
    aus.append(t.gruppe(1));
    aus.append(hinten);
  });
}

}  // namespace kern
