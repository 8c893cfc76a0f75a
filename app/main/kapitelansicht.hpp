#pragma once
// What the writing page reads from a chapter's text beyond its counts: the chapter list's preview
// and the Details tab's figures. With the state they are read once per chapter text and kept in
// Anwendung's cell; without one, at every call.
#include <string>

#include "app/shell/seitenleisten_speicher.hpp"
#include "kern/lib/buch.hpp"

namespace app {

struct Anwendung;

class Kapitelansichten {
 public:
  explicit Kapitelansichten(const Anwendung* a = nullptr) : a_(a) {}
  // The first 120 characters of the chapter's prose (kern::kapitel_vorschautext).
  std::string vorschau(const kern::Kapitel& k) const;
  Kapiteldetails details(const kern::Kapitel& k) const;

 private:
  Kapitelansicht& eintrag(const kern::Kapitel& k) const;
  const Anwendung* a_;
};

}  // namespace app
