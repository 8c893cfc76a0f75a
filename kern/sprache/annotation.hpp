#pragma once
// A chapter cut into LanguageTool's annotated text: prose that it checks and markup that it
// skips, the markup optionally read as a substitute text. The pieces in order add up to the
// chapter byte for byte, so the positions of the answer refer to the chapter itself.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kern {

struct Annotationsteil {
  std::string text;
  std::optional<std::string_view> interpret_as;  // "\n\n", "Code" or "Kapitel"
  bool markup = false;
  bool operator==(const Annotationsteil&) const = default;
};

using Bytebereich = std::pair<std::size_t, std::size_t>;

std::vector<Annotationsteil> markdown_annotation(std::string_view text);
std::vector<Annotationsteil> typst_annotation(std::string_view text);

// The pieces from prose ranges in order: gaps become markup, ranges prose (with chapter
// references as markup read as "Kapitel"). Ranges that start before the previous one's end
// or reach beyond the text are passed over.
std::vector<Annotationsteil> annotation_aus_bereichen(std::string_view text, const std::vector<Bytebereich>& prosa);

// The JSON text of the request field "data": {"annotation":[...]}, compact.
std::string annotation_json(const std::vector<Annotationsteil>& teile);

}  // namespace kern
