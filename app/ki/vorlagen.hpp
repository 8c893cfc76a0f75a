#pragma once
// The task templates of the AI rephrasing and the fixed system prompt they end.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

struct KiVorlage {
  std::string_view schluessel;  // stored in the setting ki_vorlage
  std::string_view name;
  std::string_view aufgabe;  // the task text that ends the system message
  std::uint64_t varianten;
  float temperatur;
};

// "rechtschreibung", "grammatik", "stil", in this order.
std::span<const KiVorlage> ki_vorlagen();

// The template with exactly this key, or nothing.
std::optional<KiVorlage> vorlage_finden(std::string_view schluessel);

// The task a request carries: that of the named template; for "eigen" the author's own task
// trimmed, when it is not empty; "stil" for everything else.
std::string aufgabe_waehlen(std::string_view vorlage, std::string_view eigener_prompt);

// The fixed system prompt with its placeholders "{sprache}" and "{anzahl}" filled in.
std::string systemprompt(std::string_view sprache, std::uint64_t anzahl);

// The words for "{sprache}" of a language code: "deutsche" for "de…", "englische" for "en…",
// otherwise the multilingual wording.
std::string_view sprache_im_prompt(std::string_view code);

}  // namespace app
