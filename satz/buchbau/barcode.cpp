#include "satz/buchbau/barcode.hpp"

#include <algorithm>
#include <cstdio>
#include <fmt/format.h>

#include "kern/text/unicode.hpp"

namespace satz {

namespace {

constexpr std::array<const char*, 10> l_muster = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                                  "0110001", "0101111", "0111011", "0110111", "0001011"};
constexpr std::array<const char*, 10> paritaeten = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                                    "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

std::string invertiert(std::string_view muster) {
  std::string aus(muster);
  for (char& c : aus) c = c == '1' ? '0' : '1';
  return aus;
}

std::string mm(float wert) {
  char puffer[64];
  std::snprintf(puffer, sizeof puffer, "%.3f", static_cast<double>(wert));
  return puffer;
}

std::string ohne_klammern(std::string_view text) {
  std::string aus;
  for (char c : text)
    if (c != '#' && c != '[' && c != ']') aus += c;
  return aus;
}

std::string ean13_box(const BarcodeEan13& f, float x, float y) {
  const float m = f.breite / 113.0f;
  const float balken_hoehe = f.hoehe - 3.6f - 3.2f;
  std::string aus = fmt::format("#place(top + left, dx: {}mm, dy: {}mm, box(width: {}mm, height: {}mm, fill: white, {{\n", mm(x),
                                mm(y), mm(f.breite), mm(f.hoehe));
  aus += "  set text(font: mono, size: 6pt, fill: black, top-edge: \"ascender\", bottom-edge: \"descender\")\n";
  aus += fmt::format("  place(top + center, dy: 0.7mm, [ISBN {}])\n", ohne_klammern(f.text));
  const auto module = ean13_balken(f.ziffern);
  for (std::size_t i = 0; i < module.size();) {
    if (module[i] == 0) {
      ++i;
      continue;
    }
    std::size_t k = 0;
    while (i + k < module.size() && module[i + k] == 1) ++k;
    aus += fmt::format("  place(top + left, dx: {}mm, dy: {}mm, rect(width: {}mm, height: {}mm, fill: black, stroke: none))\n",
                       mm(static_cast<float>(i + 11) * m), mm(3.6f), mm(static_cast<float>(k) * m), mm(balken_hoehe));
    i += k;
  }
  const float ziffern_y = balken_hoehe + 3.6f + 0.2f;
  auto gruppe = [&](int von) {
    std::string s;
    for (int i = von; i < von + 6; ++i) s += static_cast<char>('0' + f.ziffern[i]);
    return s;
  };
  aus += fmt::format("  place(top + left, dx: {}mm, dy: {}mm, [{}])\n", mm(2 * m), mm(ziffern_y), f.ziffern[0]);
  aus += fmt::format("  place(top + left, dx: {}mm, dy: {}mm, box(width: {}mm, align(center, [{}])))\n", mm(14 * m),
                     mm(ziffern_y), mm(42 * m), gruppe(1));
  aus += fmt::format("  place(top + left, dx: {}mm, dy: {}mm, box(width: {}mm, align(center, [{}])))\n", mm(61 * m),
                     mm(ziffern_y), mm(42 * m), gruppe(7));
  aus += "}))\n";
  return aus;
}

}  // namespace

std::optional<std::string> isbn_ziffern(std::string_view text) {
  std::string ziffern;
  for (char c : text) {
    if (c == ' ' || c == '-') continue;
    if (c < '0' || c > '9') return std::nullopt;
    ziffern += c;
  }
  return ziffern;
}

std::optional<IsbnZiffern> isbn_pruefen(std::string_view text) {
  auto ziffern = isbn_ziffern(text);
  if (!ziffern || ziffern->size() != 13 || !(ziffern->starts_with("978") || ziffern->starts_with("979"))) return std::nullopt;
  IsbnZiffern werte;
  int summe = 0;
  for (int i = 0; i < 13; ++i) {
    werte[i] = (*ziffern)[i] - '0';
    if (i < 12) summe += werte[i] * (i % 2 == 0 ? 1 : 3);
  }
  if ((10 - summe % 10) % 10 != werte[12]) return std::nullopt;
  return werte;
}

std::vector<int> ean_muster(std::string_view muster) {
  std::vector<int> module;
  for (char c : muster) module.push_back(c == '1' ? 1 : 0);
  return module;
}

std::string ean_g_code(std::string_view l) {
  std::string g = invertiert(l);
  std::reverse(g.begin(), g.end());
  return g;
}

std::array<int, 95> ean13_balken(const IsbnZiffern& z) {
  std::string muster = "101";
  const char* paritaet = paritaeten[z[0]];
  for (int i = 1; i <= 6; ++i) muster += paritaet[i - 1] == 'L' ? std::string(l_muster[z[i]]) : ean_g_code(l_muster[z[i]]);
  muster += "01010";
  for (int i = 7; i <= 12; ++i) muster += invertiert(l_muster[z[i]]);
  muster += "101";
  std::array<int, 95> module{};
  const auto werte = ean_muster(muster);
  std::copy(werte.begin(), werte.end(), module.begin());
  return module;
}

Barcodefeld barcode_feld(std::string_view portal_name, bool barcode, const std::optional<std::string>& isbn) {
  if (!barcode) return BarcodeKein{};
  if (kern::klein(portal_name).find("tolino") != std::string::npos) {
    if (isbn) {
      if (auto ziffern = isbn_pruefen(*isbn)) return BarcodeEan13{std::string(kern::trimmen(*isbn)), 33.4f, 18.1f, 16.0f, *ziffern};
    }
    return BarcodeWeiss{33.4f, 18.1f, 16.0f};
  }
  return BarcodeWeiss{50.8f, 30.5f, 8.0f};
}

std::string barcode_typst(const Barcodefeld& feld, float B, float b, float h) {
  if (const auto* weiss = std::get_if<BarcodeWeiss>(&feld)) {
    return fmt::format("#place(top + left, dx: {}mm, dy: {}mm, rect(width: {}mm, height: {}mm, fill: white))\n",
                       mm(B + b - weiss->rand - weiss->breite), mm(B + h - weiss->rand - weiss->hoehe), mm(weiss->breite),
                       mm(weiss->hoehe));
  }
  if (const auto* ean = std::get_if<BarcodeEan13>(&feld))
    return ean13_box(*ean, B + b - ean->rand - ean->breite, B + h - ean->rand - ean->hoehe);
  return {};
}

}  // namespace satz
