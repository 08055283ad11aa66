// Small value types shared by the engine and the game: 2-D vectors and colours, with the colour
// sums the UI needs (contrast, the muted look of a disabled control).
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison: grid coordinates are whole numbers and are compared without tolerance.
    constexpr bool operator==(const Vec2& o) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrLength() const { return x * x + y * y; }
    Vec2 normalised() const {
        float l = length();
        return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
    }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    // One comparison of the four bytes (member by member took four, in the texture loops).
    constexpr bool operator==(const Color32& o) const { return packed() == o.packed(); }
    constexpr uint32_t packed() const {
        return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16) | (uint32_t(a) << 24);
    }
};

static_assert(sizeof(Color32) == 4, "Color32 must be four bytes, texels are copied as blocks");

/// Colour with float channels in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color& o) const = default;
    Color32 toColor32() const;
    static Color fromColor32(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
    static Color lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

inline Color32 Color::toColor32() const {
    auto ch = [](float v) -> uint8_t {
        if (v <= 0.0f) return 0;
        if (v >= 1.0f) return 255;
        return static_cast<uint8_t>(std::lround(v * 255.0f));
    };
    return {ch(r), ch(g), ch(b), ch(a)};
}

template <typename T>
constexpr T clampValue(T v, T lo, T hi) { return v < lo ? lo : (v > hi ? hi : v); }

/// Relative luminance of an sRGB colour as the WCAG contrast rules define it: 0 for black, 1 for
/// white. Alpha is ignored.
inline float relativeLuminance(Color c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

/// WCAG contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white), whichever
/// is the lighter. Text wants at least 4.5 against what it sits on.
inline float contrastRatio(Color a, Color b) {
    float la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::fmax(la, lb) + 0.05f) / (std::fmin(la, lb) + 0.05f);
}

/// The look of a control that is switched off: most of its colour drained towards its own grey,
/// and faded into what lies below, so it reads as inactive in colour and in greyscale alike.
inline Color mutedColour(Color c) {
    float grey = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    Color drained = Color::lerp(c, {grey, grey, grey, c.a}, 0.8f);
    drained.a = c.a * 0.55f;
    return drained;
}

} // namespace engine
