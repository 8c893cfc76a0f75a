#pragma once
// One Mermaid diagram drawn by the service's browser.
#include <chrono>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "plattform/typst_dienst/dienst.hpp"

namespace typst_dienst {

struct Zeichnung {
  std::optional<std::string> svg;
  std::string fehler;        // the renderer's text when there is no SVG
  bool abgestuerzt = false;  // the browser or its page ended instead of answering
  std::optional<pid_t> browser;  // the browser's process, for diagnosis
};

// Fails only when the service itself fails. A diagram not drawn within the time limit gives
// an error and its page is closed.
std::expected<Zeichnung, std::string> diagramm_zeichnen(Dienst& dienst, std::string_view quelle,
                                                        std::chrono::milliseconds frist = std::chrono::seconds(30));

}  // namespace typst_dienst
