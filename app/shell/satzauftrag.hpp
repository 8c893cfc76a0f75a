#pragma once
// Preparing the typesetting job of the open volume, and the progress of the running one.
#include <chrono>
#include <expected>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/hintergrund/satzauftrag.hpp"

namespace app {

struct Satzfortschritt {
  std::string text;
  std::chrono::steady_clock::time_point beginn;
  std::uint64_t schritt = 0;
  std::uint64_t gesamt = 5;  // 6 with the PDF/X conversion
};

struct Anwendung;

// The job for the open volume: its series profile when it belongs to one, else a profile made
// from the book data. A series build takes the profile's sources, so every part of the volume
// they leave out is named in a warning. The designer's front cover is drawn on the build's thread (`cover_png`
// stays empty here), so that preparing never blocks the window.
std::expected<Satzauftrag, std::string> satzauftrag_vorbereiten(const Anwendung& a,
                                                                const std::filesystem::path& band_ordner);

// The stable e-book identifier of a volume without series profile, from title, volume label
// and author.
std::string buch_uuid(std::string_view titel, std::string_view band_bezeichnung, std::string_view autor);

Satzfortschritt fortschritt_beginnen(std::uint64_t gesamt, std::string text);
// One step further, never past the step count.
void fortschritt_weiter(Satzfortschritt& f, std::string text);
// "m:ss" since the start; a start that lies ahead counts as no time.
std::string dauer_text(const Satzfortschritt& f, std::chrono::steady_clock::time_point jetzt);
std::string dauer_text(std::chrono::seconds dauer);

}  // namespace app
