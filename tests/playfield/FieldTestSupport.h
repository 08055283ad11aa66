// Small helpers shared by the field tests.
#pragma once

#include "engine/Gradient.h"
#include "engine/Math.h"
#include "engine/PixelBuffer.h"

namespace plonk::testing {

/// A two-key ramp from red to blue, opaque, so that every capture changes the free colour.
inline engine::Gradient redToBlue() {
    return engine::Gradient({{{1, 0, 0, 1}, 0.0f}, {{0, 0, 1, 1}, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
}

/// Smallest rectangle holding every texel that differs between two buffers of one size.
inline engine::IntRect changedRect(const engine::PixelBuffer& a, const engine::PixelBuffer& b) {
    engine::IntRect r;
    for (int y = 0; y < a.height(); ++y) {
        const engine::Color32* ra = a.row(y);
        const engine::Color32* rb = b.row(y);
        int x0 = -1, x1 = -1;
        for (int x = 0; x < a.width(); ++x)
            if (!(ra[x] == rb[x])) {
                if (x0 < 0) x0 = x;
                x1 = x;
            }
        if (x0 >= 0) r = r.united({x0, y, x1 - x0 + 1, 1});
    }
    return r;
}

inline bool contains(const engine::IntRect& outer, const engine::IntRect& inner) {
    return inner.empty() || outer.united(inner) == outer;
}

} // namespace plonk::testing
