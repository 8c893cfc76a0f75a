#pragma once
// Colours as the looks describe them: RGBA, each channel a float in 0..1.

#include <cstdint>

namespace oberflaeche {

struct Farbe {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Farbe&) const = default;
};

inline constexpr Farbe transparent{0, 0, 0, 0};
inline constexpr Farbe schwarz{0, 0, 0, 1};
inline constexpr Farbe weiss{1, 1, 1, 1};

// #rrggbb as one number (0xrrggbb), alpha 1.
constexpr Farbe farbe_hex(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, 1.0f};
}

// The colour's red, green and blue with an alpha of its own.
constexpr Farbe mit_alpha(Farbe f, float alpha) { return {f.r, f.g, f.b, alpha}; }

// a·(1−t) + b·t per channel, alpha included.
constexpr Farbe mischen(Farbe a, Farbe b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace oberflaeche
