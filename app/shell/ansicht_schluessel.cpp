/*
 * Feeds the fields in a fixed order into one running 64-bit hash, with end marks and counts
 * keeping neighbouring fields apart.
 */
#include "app/shell/ansicht_schluessel.hpp"

#include <string_view>

namespace app {

namespace {

// FNV-1a over the bytes in the order they are fed.
class Streuwert {
 public:
  void byte(std::uint8_t b) {
    wert_ ^= b;
    wert_ *= 0x100000001b3ULL;
  }
  // Shifting takes the low byte first, so the result does not depend on the machine's byte order.
  void zahl(std::uint64_t z) {
    for (int i = 0; i < 8; ++i) byte(static_cast<std::uint8_t>(z >> (8 * i)));
  }
  void text(std::string_view t) {
    for (char c : t) byte(static_cast<std::uint8_t>(c));
  }
  std::uint64_t wert() const { return wert_; }

 private:
  std::uint64_t wert_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::uint64_t ansicht_schluessel(const Ansichtseingaben& e) {
  Streuwert s;
  s.byte(e.geteilt ? 1 : 0);
  if (e.geteilt) {
    s.text(e.geteilt->first);
    // 255 occurs in no UTF-8 text, so as an end mark it keeps "ab", "c" apart from "a", "bc".
    s.byte(255);
    s.text(e.geteilt->second);
    s.byte(255);
  }
  // A null pointer and an empty set both give count 0 and thus the same key.
  s.zahl(e.texte ? e.texte->size() : 0);
  if (e.texte)
    for (const std::string& t : *e.texte) {
      s.text(t);
      s.byte(255);
    }
  s.zahl(e.zahlen ? e.zahlen->size() : 0);
  if (e.zahlen)
    for (const auto& z : *e.zahlen)
      for (std::uint64_t x : z) s.zahl(x);
  s.byte(e.hell);
  s.byte(e.zusatz);
  s.zahl(e.arten ? e.arten->size() : 0);
  if (e.arten)
    for (std::uint8_t art : *e.arten) s.byte(art);
  return s.wert();
}

}  // namespace app
