/*
 * Turns wanted paths into names the archive can store, and stored names into references. Cleaning
 * works on decoded characters, encoding on single bytes. The class remembers which wanted name got
 * which stored one, so a reference can be written after its file was named.
 */
#include "satz/buchbau/epub/eintragsnamen.hpp"

#include <fmt/format.h>

#include "kern/text/unicode.hpp"

namespace satz {

namespace {

// What a file name in the container may not hold, or (a blank) what a shop's check refuses.
bool verboten(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || kern::ist_leerraum(c)) return true;
  if (c < 0x80) return std::string_view("\"*:<>?\\|%").find(static_cast<char>(c)) != std::string_view::npos;
  // The mask catches the last two code points of a plane: U+1FFFE and U+1FFFF both give 0xFFFE.
  return (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xFDD0 && c <= 0xFDEF) || (c >= 0xFFF0 && c <= 0xFFFF) ||
         (c >= 0xE0000 && c <= 0xE007F) || (c & 0xFFFE) == 0xFFFE || c >= 0xF0000;
}

bool ungeschuetzt(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

// The name with "-{n}" before the extension of its last part.
std::string mit_nummer(const std::string& name, std::size_t n) {
  const std::size_t teil = name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1;
  const std::size_t punkt = name.rfind('.');
  // A dot in a folder name or at the start of the last part is no extension: "a.b/c" gives
  // "a.b/c-2", "a/.x" gives "a/.x-2".
  if (punkt == std::string::npos || punkt <= teil) return fmt::format("{}-{}", name, n);
  return fmt::format("{}-{}{}", name.substr(0, punkt), n, name.substr(punkt));
}

}  // namespace

std::string eintragsname_bereinigen(std::string_view name) {
  std::string aus;
  aus.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    kern::Zeichen z = kern::zeichen_lesen(name, i);
    // Closes a part before its slash is copied: "a./b" becomes "a._/b".
    if (z.wert == U'/' && aus.ends_with('.')) aus += '_';
    if (verboten(z.wert)) {
      aus += '_';
    } else {
      aus.append(name.substr(i, z.laenge));
    }
    i += z.laenge;
  }
  if (aus.ends_with('.')) aus += '_';
  return aus;
}

std::string verweis_kodieren(std::string_view pfad) {
  std::string aus;
  aus.reserve(pfad.size());
  for (char c : pfad) {
    auto b = static_cast<unsigned char>(c);
    if (ungeschuetzt(b)) {
      aus += c;
    } else {
      fmt::format_to(std::back_inserter(aus), "%{:02X}", b);
    }
  }
  return aus;
}

std::string Eintragsnamen::vergeben(const std::string& gewuenscht) {
  std::string name = eintragsname_bereinigen(gewuenscht);
  const bool belegt = vergeben_.contains(name);
  // Only a true repeat returns here. If "a b.png" was stored as "a_b.png", a later "a_b.png" finds
  // its name in umbenannt_ and becomes "a_b-2.png".
  if (belegt && name == gewuenscht && !umbenannt_.contains(name)) return name;
  if (belegt) {
    std::size_t n = 2;
    while (vergeben_.contains(mit_nummer(name, n))) ++n;
    name = mit_nummer(name, n);
  }
  if (name != gewuenscht) umbenannt_.insert(name);
  vergeben_.insert(name);
  namen_[gewuenscht] = name;
  return name;
}

std::optional<std::string> Eintragsnamen::gespeichert(const std::string& gewuenscht) const {
  auto treffer = namen_.find(gewuenscht);
  if (treffer == namen_.end()) return std::nullopt;
  return treffer->second;
}

}  // namespace satz
