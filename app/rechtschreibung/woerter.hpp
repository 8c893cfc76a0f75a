#pragma once
// Which stretches of chapter text are words for the spell check: only real words of the
// running text, never code, addresses, tags, bracketed text, file names or identifiers.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/rechtschreibung/pruefer.hpp"

namespace app {

using Wortbereich = std::pair<std::size_t, std::size_t>;

// Half-open byte ranges of the words to check, in text order.
std::vector<Wortbereich> pruefbare_woerter(std::string_view text);

// The distinct unknown words of a chapter outside fenced code with how often each occurs,
// sorted by bytes.
std::vector<std::pair<std::string, std::size_t>> unbekannte_woerter_zaehlen(
    const std::shared_ptr<Rechtschreibpruefer>& pruefer, std::string_view text, const Woertermenge& eigene);

// The same words without their counts.
std::vector<std::string> kapitel_pruefen(const std::shared_ptr<Rechtschreibpruefer>& pruefer, std::string_view text,
                                         const Woertermenge& eigene);

}  // namespace app
