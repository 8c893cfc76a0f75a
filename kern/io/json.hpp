#pragma once
// The project's JSON files: read strictly (a duplicate key, trailing text or a syntax error is
// refused) and written pretty with a two-space indent, keys in the order they were set.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kern {

using Json = nlohmann::ordered_json;

std::expected<Json, std::string> json_streng_lesen(std::string_view text);
std::string json_schreiben(const Json& wert);

// Appends a member whose key the object does not hold yet, without the search that setting by
// key costs: an object of many keys (one per chapter or version) is built in one pass.
void json_anfuegen(Json& objekt, std::string schluessel, Json wert);

}  // namespace kern

namespace kern {

// A 32-bit float as the JSON number of its shortest decimal form (0.0575, 3.2, 190.0):
// written like that, it reads back as the same float.
Json json_float(float wert);

// Readers for strictly typed members; a wrong type or a value out of range gives none.
std::optional<float> json_als_float(const Json& wert);
std::optional<std::uint32_t> json_als_u32(const Json& wert);
std::optional<std::uint64_t> json_als_u64(const Json& wert);

}  // namespace kern
