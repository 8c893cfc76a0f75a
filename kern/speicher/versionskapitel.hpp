#pragma once
// One chapter read out of a stored version of its part: found by its id, else by its current
// title, in the file read as the loader reads the part.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "kern/lib/buch.hpp"

namespace kern {

// How a chapter is found in a version of its part.
struct Kapitelort {
  std::string id;
  std::optional<std::string> titel;
  bool typst = false;
  std::size_t erste_nummer = 1;

  // Names everything the chapter text found in a version depends on.
  std::string schluessel() const;
};

Kapitelort kapitelort(const Buch& buch, std::string_view kapitel_id);

// The version's text read as its part: every chapter of a part is read with the same start and
// kind, so one reading serves them all.
Teil stand_lesen(const std::string& text, const Kapitelort& ort);

// The chapter in a part so read; none when neither its id nor its title is there.
Kapitel* kapitel_im_gelesenen(Teil& gelesen, const Kapitelort& ort);

// The chapter's text in the version, found by its id, else by its current title.
std::optional<std::string> stand_kapiteltext(const Buch& buch, const std::filesystem::path& pfad,
                                             std::string_view kapitel_id);

}  // namespace kern
