#pragma once
// The project's JSON files: read strictly (a duplicate key, trailing text or a syntax error is
// refused) and written pretty with a two-space indent, keys in the order they were set.
#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kern {

using Json = nlohmann::ordered_json;

std::expected<Json, std::string> json_streng_lesen(std::string_view text);
std::string json_schreiben(const Json& wert);

}  // namespace kern
