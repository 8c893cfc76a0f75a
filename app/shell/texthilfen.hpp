#pragma once
// Small text functions of the shell's actions and views.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kern/lib/buch.hpp"

namespace app {

// The first n characters (not bytes); the whole text when it has fewer.
std::string zeichen_zu_text(std::string_view text, std::size_t n);

enum class Listingsprache { Rust, DartFlutter };

// Lines of all chapters that, after leading white space, open a code fence of that language:
// "```rust…", or "```dart…" and "```flutter…" (only the start is compared).
std::size_t kapitel_summe(const std::vector<kern::Teil>& teile, Listingsprache sprache);

// The text with each byte appended as two lowercase hexadecimal digits.
std::string liste_formatieren(std::span<const std::uint8_t> bytes, std::string text = {});

// Appends every character of the text twice: "a1f" becomes "aa11ff".
void zeichen_anhaengen(std::string_view text, std::string& ziel);

struct KapitelAbzug {
  std::string id;
  std::string titel;
  std::string text;
  bool typst = false;  // the chapter's part file is a Typst file
};

// Copies of every chapter in book order.
std::vector<KapitelAbzug> kapitel_abzug(const std::vector<kern::Teil>& teile);

}  // namespace app
