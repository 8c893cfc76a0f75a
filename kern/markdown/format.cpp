/*
 * Decides by the file name alone, without opening the file.
 */
#include "kern/markdown/format.hpp"

namespace kern {

namespace {

char ascii_klein(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool ist_typst(std::string_view datei) {
  const std::size_t schraeg = datei.rfind('/');
  // The folders are cut off first, so a dot in "band.typ/kapitel" is not taken for an extension.
  const std::string_view name = schraeg == std::string_view::npos ? datei : datei.substr(schraeg + 1);
  const std::size_t punkt = name.rfind('.');
  if (punkt == std::string_view::npos || punkt == 0) return false;
  const std::string_view endung = name.substr(punkt + 1);
  return endung.size() == 3 && ascii_klein(endung[0]) == 't' && ascii_klein(endung[1]) == 'y' &&
         ascii_klein(endung[2]) == 'p';
}

}  // namespace kern
