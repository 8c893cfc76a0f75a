#pragma once
// Finding and loading the Hunspell dictionary of the check language: the body of the
// one-shot job that the setting `rechtschreibung` starts.
#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/rechtschreibung/pruefer.hpp"

namespace app {

// "auto" is German; otherwise the code with "-" written as "_" ("de-AT" → "de_AT").
std::string woerterbuch_sprachname(std::string_view sprache);

// The folders searched, in order (duplicates kept).
std::vector<std::filesystem::path> woerterbuch_ordner_liste(std::string_view eigener_ordner);

std::expected<std::shared_ptr<Rechtschreibpruefer>, std::string> woerterbuch_laden(std::string_view sprache,
                                                                                   std::string_view eigener_ordner);

}  // namespace app
