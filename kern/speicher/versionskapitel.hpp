#pragma once
// One chapter read out of a stored version of its part: found by its declared id, else by its
// current title, else by its place, in the file read as the loader reads the part.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kern/lib/buch.hpp"

namespace kern {

// How a chapter is found in a version of its part.
struct Kapitelort {
  std::string id;
  std::optional<std::string> titel;
  bool typst = false;
  std::size_t erste_nummer = 1;
  std::vector<std::string> andere_titel = {};  // of the other chapters of its part

  // Names everything the chapter text found in a version depends on.
  std::string schluessel() const;
};

Kapitelort kapitelort(const Buch& buch, std::string_view kapitel_id);

// The version's text read as its part: every chapter of a part is read with the same start and
// kind, so one reading serves them all.
Teil stand_lesen(const std::string& text, const Kapitelort& ort);

// The chapter in a part so read: by the id its heading declares, else by its title, else by its
// running number, unless the chapter there has the title of another chapter of the part now;
// none when none of these is there.
Kapitel* kapitel_im_gelesenen(Teil& gelesen, const Kapitelort& ort);

// The chapter's text in the version, found as kapitel_im_gelesenen finds it.
std::optional<std::string> stand_kapiteltext(const Buch& buch, const std::filesystem::path& pfad,
                                             std::string_view kapitel_id);

}  // namespace kern
