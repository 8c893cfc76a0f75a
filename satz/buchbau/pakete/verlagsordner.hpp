#pragma once
// The three upload folders tolino/, kdp/ and webpublishing/ in the series folder: copies of the
// print PDFs, the EPUB and the cover under each portal's names, the shop cover images, a print
// cover per portal, the back-cover text and a German guide each. No network is touched.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "satz/buchbau/pakete/druckportal.hpp"
#include "satz/buchbau/pakete/paketdateien.hpp"
#include "satz/buchbau/profil.hpp"

namespace satz {

// Makes the print cover of one portal at the target path; made by the build, which collects
// the cover's own notes itself.
using Umschlagschritt =
    std::function<std::expected<void, std::string>(const DruckPortal& portal, const std::filesystem::path& ziel)>;

struct Verlagsauftrag {
  std::filesystem::path reihenordner;
  std::filesystem::path bandordner;
  const Profil& profil;
  const Band& band;
  std::filesystem::path farb_pdf;
  std::filesystem::path sw_pdf;
  std::filesystem::path epub;
  std::uint32_t seiten = 0;
  std::optional<std::filesystem::path> cover;
  Umschlagschritt umschlag;
};

// The files written, in order. Errors of folders, copies, the guides and the shop images end
// the step with "{path}: {reason}"; a missing back-cover text and a print cover that could not
// be made are warnings, and the step goes on.
std::expected<Dateiliste, std::string> verlagsordner_schreiben(const Verlagsauftrag& auftrag,
                                                               std::vector<std::string>& hinweise);

// Once the build job made the PDF/X copy of the greyscale print (DeviceGray with its output
// intent), it becomes the book block of the KDP and the Tolino folder, and their guides say so.
// Only the folders, the profile, the volume and the page count of the job are read. Gives the
// files rewritten.
std::expected<Dateiliste, std::string> pdfx_einsetzen(const Verlagsauftrag& auftrag, const std::filesystem::path& pdfx);

}  // namespace satz
