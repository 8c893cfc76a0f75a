#pragma once
// The names of the files inside the e-book and the references to them. The container format
// forbids some characters in a file name, a shop's check refuses a blank, and a reference must
// be a valid URL: so a file is stored under a name without them, and every reference to it is
// written percent-encoded.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace satz {

// Every blank (any white space) and every character the container forbids (controls, DEL,
// '"', '*', ':', '<', '>', '?', '\', '|' and '%', which would read as an escape) replaced by
// "_" in each part of the path, and a part that ends in "." ended by "_".
std::string eintragsname_bereinigen(std::string_view name);

// Every byte but ASCII letters, digits, "-", ".", "_", "~" and "/" as "%XX".
std::string verweis_kodieren(std::string_view pfad);

// The stored name of every file, by the name it was asked for.
class Eintragsnamen {
 public:
  // The name to store a file asked for as `gewuenscht` under: cleaned, and where cleaning
  // made it meet a name taken already, with "-2", "-3" … before its extension. A name asked
  // for twice as it stands keeps it, so the archive refuses the second file as before.
  std::string vergeben(const std::string& gewuenscht);

  // The stored name of a file asked for before.
  std::optional<std::string> gespeichert(const std::string& gewuenscht) const;

 private:
  std::map<std::string, std::string> namen_;
  std::set<std::string> vergeben_;
  std::set<std::string> umbenannt_;
};

}  // namespace satz
