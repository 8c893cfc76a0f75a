#pragma once
// Unique heading ids within one section: a repeated id gets the first free suffix "-2", "-3", …
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace satz {

class Ankervergabe {
 public:
  // The id itself while it is free, else the id with the first free suffix; either is taken.
  std::string vergeben(const std::string& anker);
  // Whether an id is taken, by a heading or an element of a raw line; an element's own id is
  // taken as it stands.
  bool belegt(const std::string& id) const { return vergeben_.contains(id); }
  void belegen(const std::string& id) { vergeben_.insert(id); }

 private:
  std::unordered_set<std::string> vergeben_;
  // Where the suffix search of each repeated id goes on: a book of many same-named headings
  // costs one try per heading, not one per earlier namesake.
  std::unordered_map<std::string, std::size_t> naechste_nummer_;
};

}  // namespace satz
