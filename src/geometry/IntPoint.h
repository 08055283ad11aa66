// Integer grid points, and the truncating conversions the field uses for texel and cell indices.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/Math.h"

namespace plonk {

struct IntPoint {
    int32_t x = 0;
    int32_t y = 0;

    constexpr IntPoint() = default;
    constexpr IntPoint(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    engine::Vec2 asVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    constexpr IntPoint operator+(IntPoint o) const { return {x + o.x, y + o.y}; }
    constexpr IntPoint operator-(IntPoint o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const IntPoint&) const = default;
};

/// Truncation toward zero that cannot overflow: values beyond the 32-bit range saturate and NaN
/// becomes 0. Field coordinates are a few thousand at most, so saturation only meets bad input.
inline int32_t truncToInt(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return INT32_MAX;
    if (v <= -2147483520.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

/// A vector converted by truncating each component toward zero.
inline IntPoint asIntPoint(engine::Vec2 v) { return {truncToInt(v.x), truncToInt(v.y)}; }

} // namespace plonk
