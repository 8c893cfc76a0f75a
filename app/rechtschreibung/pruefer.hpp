#pragma once
// The spell checker: one Hunspell dictionary with a cache of its verdicts and one of first
// suggestions. Built once per dictionary load and then shared; only the caches change, each
// behind its own lock. Plain C++: nothing here needs a window.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Hunspell;

namespace app {

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// The own words of a check: the book's words, and in the editor also the words ignored for
// this run of the program.
using Woertermenge = std::unordered_set<std::string, TextHash, std::equal_to<>>;

struct Rechtschreibpruefer {
  Rechtschreibpruefer(std::string sprache, std::filesystem::path ordner, std::unique_ptr<Hunspell> woerterbuch);
  ~Rechtschreibpruefer();

  std::string sprache;
  std::filesystem::path ordner;
  std::unique_ptr<Hunspell> woerterbuch;
  // Hunspell keeps scratch state per instance, so checks and suggestions take turns.
  std::mutex woerterbuch_sperre;
  std::unordered_map<std::string, bool, TextHash, std::equal_to<>> pruef_cache;
  std::mutex pruef_sperre;
  std::unordered_map<std::string, std::optional<std::string>, TextHash, std::equal_to<>> vorschlag_cache;
  std::mutex vorschlag_sperre;
};

extern const std::array<std::string_view, 80> fachwoerter_liste;

bool wort_pruefen(const std::shared_ptr<Rechtschreibpruefer>& pruefer, std::string_view wort,
                  const Woertermenge& eigene);
std::vector<std::string> vorschlaege(const std::shared_ptr<Rechtschreibpruefer>& pruefer, std::string_view wort);
std::optional<std::string> erster_vorschlag(const std::shared_ptr<Rechtschreibpruefer>& pruefer, std::string_view wort);

}  // namespace app
