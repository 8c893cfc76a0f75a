#pragma once
// Regular expressions over UTF-8 with Unicode classes (\s, \d, \w by Unicode properties),
// compiled once and shared read-only between threads. Invalid UTF-8 in the subject never
// fails a match: such bytes simply match nothing but themselves.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kern {

// One match: its byte range in the subject and its groups (group 0 is the whole match;
// a group that took no part is an empty view).
struct Treffer {
  std::size_t anfang = 0;
  std::size_t ende = 0;
  std::vector<std::string_view> gruppen;

  std::string_view gruppe(std::size_t nummer) const {
    return nummer < gruppen.size() ? gruppen[nummer] : std::string_view{};
  }
};

class Muster {
 public:
  // A pattern that does not compile is a programming error (assertion).
  explicit Muster(std::string_view ausdruck);
  ~Muster();
  Muster(const Muster&) = delete;
  Muster& operator=(const Muster&) = delete;

  // True when the pattern matches somewhere in the text.
  bool passt(std::string_view text) const;
  // The first match at or after the byte offset.
  bool suchen(std::string_view text, std::size_t ab, Treffer& treffer) const;

  // Every match, left to right without overlap, replaced by what `ersetzung` appends.
  template <typename F>
  std::string ersetzen(std::string_view text, F&& ersetzung) const {
    std::string aus;
    aus.reserve(text.size());
    Treffer t;
    std::size_t pos = 0;
    while (pos <= text.size() && suchen(text, pos, t)) {
      aus.append(text.substr(pos, t.anfang - pos));
      ersetzung(t, aus);
      if (t.ende == t.anfang) {
        if (t.ende >= text.size()) {
          pos = text.size() + 1;
          break;
        }
        aus.push_back(text[t.ende]);
        pos = t.ende + 1;
      } else {
        pos = t.ende;
      }
    }
    if (pos < text.size()) aus.append(text.substr(pos));
    return aus;
  }

  // Every match replaced by group 1 between two texts ("vorne$1hinten").
  std::string gruppe_einfassen(std::string_view text, std::string_view vorne, std::string_view hinten) const;

 private:
  void* code_;
};

}  // namespace kern
