#pragma once
// The Typst world of one compile and the compile functions built on it.
//
// The engine runs in the typesetting service: a Welt is what travels with the request (the main
// file "buch.typ", the virtual files, the optional root folder that no path may leave). The
// service adds the fonts (the system's, the engine's own, then Fira Sans in four faces), the
// standard library and today's date in UTC, and reads root-folder files afresh each compile.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "plattform/typst_dienst/kompilieren.hpp"
#include "plattform/typst_dienst/seitenbilder.hpp"

namespace satz {

using Bytes = typst_dienst::Bytes;
using Seitenbild = typst_dienst::Seitenbild;

struct Welt {
  Welt(std::string text, std::optional<std::filesystem::path> wurzel, std::map<std::string, Bytes> dateien);

  std::string hauptquelle;
  std::optional<std::filesystem::path> wurzel;
  std::map<std::string, Bytes> virtuelle_dateien;
};

struct PdfErgebnis {
  Bytes pdf;
  std::vector<std::string> warnungen;  // at most 10
  std::uint32_t seiten = 0;
};

struct Umschlaglauf {
  std::vector<std::string> warnungen;  // at most 10
  std::optional<Bytes> pdf;
  std::optional<Seitenbild> bild;
  std::map<std::string, double> werte;
};

struct Seitenvorschau {
  std::vector<Seitenbild> bilder;
  std::uint32_t seiten = 0;
  std::vector<std::string> warnungen;  // at most 5
};

// The diagnostic's message, followed by " (Zeile {})" where its line is known.
std::string typst_fehler_text(const typst_dienst::Diagnose& diagnose);

std::expected<PdfErgebnis, std::string> typst_setzen(std::string text, std::optional<std::filesystem::path> wurzel,
                                                     std::map<std::string, Bytes> dateien);

// A compile that failed: the text typst_setzen gives, and the engine's first errors with their
// lines in the main source (none when the service itself failed).
struct Satzfehler {
  std::string text;
  std::vector<typst_dienst::Diagnose> fehler;
};

// typst_setzen for a caller that maps the errors back to its own sources.
std::expected<PdfErgebnis, Satzfehler> buch_kompilieren(std::string text, std::optional<std::filesystem::path> wurzel,
                                                        std::map<std::string, Bytes> dateien);

std::expected<Bytes, std::string> cover_svg_pdf(Bytes svg, float breite_mm, float hoehe_mm);

std::expected<Umschlaglauf, std::string> umschlag_kompilieren(std::string text, std::map<std::string, Bytes> dateien,
                                                              const std::string& label, bool pdf_gewuenscht,
                                                              float pixel_pro_punkt, bool bild_gewuenscht);

std::expected<std::string, std::string> satz_selbsttest();

std::expected<Seitenvorschau, std::string> pandoc_typst_setzen(std::string text,
                                                               std::optional<std::filesystem::path> wurzel,
                                                               std::map<std::string, Bytes> dateien,
                                                               std::uint32_t seitengrenze, float pixel_pro_punkt);

}  // namespace satz
