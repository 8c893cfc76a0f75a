#pragma once
// The images a section's XHTML shows, and the section pointed at the container's files. The
// sections are written before the container knows its files; the writer then gives every image
// the reference to its entry, or where the container lacks it, the print's placeholder.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace satz {

// The sources of the images, as the section names them (entities resolved).
std::vector<std::string> bildquellen(std::string_view html);

// Each image source passed to `verweis`, which gives the reference to its entry (to be written
// as it stands, so percent-encoded) or nothing; an image without one becomes the placeholder the
// print shows, "Abbildung fehlt" over the source, inside its figure, so the figure keeps its
// caption.
std::string bildquellen_einsetzen(std::string_view html,
                                  const std::function<std::optional<std::string>(const std::string&)>& verweis);

}  // namespace satz
