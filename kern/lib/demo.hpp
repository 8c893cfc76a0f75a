#pragma once
// The built-in demo book, shown when no volume folder is open. It lives only in memory.
#include <string>

#include "kern/lib/buch.hpp"

namespace kern {

BandMetadaten demo_metadaten();

// A part with "datei" "{id}.md", an empty text before its chapters and no chapters yet.
Teil demo_teil(std::string id, std::string titel);
Kapitel demo_kapitel(std::string id, std::string titel, std::string datei, std::string text);

// A fresh book on every call: two parts, three chapters of a beginners' Rust book.
Buch demo_buch();

}  // namespace kern
