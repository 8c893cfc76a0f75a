#pragma once
// YAML for the book's data files: reading without exceptions, and writing one text entry of a
// block mapping so that it reads back as the same text.
#include <expected>
#include <string>
#include <string_view>

#include <yaml-cpp/yaml.h>

namespace kern {

std::expected<YAML::Node, std::string> yaml_lesen(std::string_view text);

// "schluessel: wert\n" at the top level: a text with a line break as a literal block, a text
// that a reader would take for a number, a boolean or null in single quotes, any other plain
// where YAML allows it and quoted otherwise.
std::string yaml_eintrag(std::string_view schluessel, std::string_view wert);

}  // namespace kern
