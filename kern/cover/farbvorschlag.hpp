#pragma once
// A matching set of cover colours proposed from an image: background, text, accent and the
// two boxes, with the text and the accent stepped to fixed contrasts against the background.
#include <array>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace kern {

struct Hsl {
  float h = 0, s = 0, l = 0;
};

struct Farbvorschlag {
  std::string hintergrund;
  std::string text;
  std::string akzent;
  std::string ruecken_kasten_farbe;
  std::string rueckseite_kasten_farbe;
  float ruecken_kasten_deckkraft = 0.9f;
  float rueckseite_kasten_deckkraft = 0.5f;
  bool operator==(const Farbvorschlag&) const = default;
};

// One colour bin: weighted sums of red, green and blue and the sum of the weights.
struct Farbfach {
  double rot = 0, gruen = 0, blau = 0, gewicht = 0;
};

struct Farbanteil {
  Hsl farbe;
  double anteil = 0;
};

std::expected<Farbvorschlag, std::string> farben_aus_bild(std::string_view bytes);
std::vector<Farbanteil> farbanteile(const std::vector<Farbfach>& faecher, double gesamt);
float leuchtdichte(const Hsl& farbe);
std::string hsl_hex(const Hsl& farbe);

}  // namespace kern
