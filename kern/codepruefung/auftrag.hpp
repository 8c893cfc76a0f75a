#pragma once
// The listing check of the whole book: Rust and shell listings on worker threads that take the
// next listing from a shared counter, each result reported as soon as it is known.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kern/codepruefung/codeblock.hpp"
#include "kern/dartpruefung/pruefung.hpp"

namespace kern {

// The check of the Dart listings (with their positions); runs on a thread of its own beside
// the workers.
using DartPruefung = std::function<void(const std::vector<std::pair<std::size_t, Codeblock>>&, const std::filesystem::path&,
                                        const CodeSender&)>;

void codebloecke_pruefen(const std::vector<Codeblock>& bloecke, const std::string& edition, const std::filesystem::path& ordner,
                         std::size_t arbeiter, const CodeSender& senden, const DartPruefung& dart);

// The body of the background stream: checks everything, then calls `fertig` exactly once.
void codepruefung_hintergrund(const std::vector<Codeblock>& bloecke, const std::string& edition, const CodeSender& senden,
                              const std::function<void()>& fertig, const DartPruefung& dart = dart_bloecke_pruefen);

}  // namespace kern
